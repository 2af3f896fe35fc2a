// Themes in a running world: the manager's choice of theme by game mode, the background it builds when
// the scene starts, and the themed objects that take their colour or picture from the current theme.
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/text.hpp"
#include "framework/fixture.hpp"
#include "framework/log_capture.hpp"
#include "game/level/config_tables.hpp"
#include "game/level/environment_object.hpp"
#include "game/level/table_rows.hpp"
#include "game/level/theme_manager.hpp"
#include "platform/temp_folder.hpp"

#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts {
namespace {

using kerb::engine::Object;

// Builds a theme with just a type and its enumerator's name as display name, which lets a test
// tell from DisplayName which row it was given.
ThemeData named(ThemeType type) {
    ThemeData theme;
    theme.ThemeType = type;
    theme.DisplayName = std::string(memberName(type));
    return theme;
}

struct ThemeManagerTest : kerb::test::FrameworkTest {
    // The table is set before the test runs a frame, so it is in place when the manager starts.
    // The reference points to the component in the world, and the caller can go on setting its
    // fields.
    ThemeManager& manager(std::shared_ptr<const ThemeTable> table) {
        ThemeManager& m = object("ThemeManager").add<ThemeManager>();
        m.themeTable = std::move(table);
        return m;
    }
};

TEST_F(ThemeManagerTest, NormalModeAlwaysMakesDefaultCurrentAndAnyOtherModeGivesBeach) {
    auto table = std::make_shared<ThemeTable>();
    // Default stands last, so neither taking the first row nor using the type's value as an index
    // would find it.
    table->ThemeDatas = {named(ThemeType::Halloween), named(ThemeType::Beach), named(ThemeType::Default)};
    ThemeManager& m = manager(table);

    // With isNormalMode unset the manager acts as in normal mode, and asking for the current theme
    // also overwrites the ThemeType chosen here. Comparing addresses shows that the result is the
    // table's own row and not a copy.
    m.ThemeType = ThemeType::Halloween;
    EXPECT_EQ(&m.GetCurrentTheme(), &table->ThemeDatas[2]);
    EXPECT_EQ(m.ThemeType, ThemeType::Default);

    bool normal = false;
    // The mode is asked on each call, so flipping the variable below changes the next answer
    // without touching the manager.
    m.isNormalMode = [&] { return normal; };
    m.ThemeType = ThemeType::Halloween;
    EXPECT_EQ(&m.GetCurrentTheme(), &table->ThemeDatas[1]);
    // Outside normal mode the stored type is neither used nor changed: it stays Halloween while
    // Beach is returned.
    EXPECT_EQ(m.ThemeType, ThemeType::Halloween);
    normal = true;
    EXPECT_EQ(m.GetCurrentTheme().DisplayName, "Default");

    // Lookup by type ignores the mode, which is normal again at this point.
    EXPECT_EQ(&m.GetThemeData(ThemeType::Halloween), &table->ThemeDatas[0]);
    // The result is a reference, so without a table there is nothing to return and the call
    // throws.
    m.themeTable = nullptr;
    EXPECT_THROW((void)m.GetThemeData(ThemeType::Default), TableError);
}

// The real theme table read from files, with the backgrounds as layouts.
struct ThemeBackgroundTest : ThemeManagerTest {
    kerb::platform::testing::TempFolder assets;
    kerb::platform::PosixFileSystem disk;

    // Writes a small asset folder and loads its theme table. Layout paths start at the asset root,
    // while the two config names are found beside themes.json in tables. The background may name a
    // layout that does not exist: loading still succeeds, and the failure comes only when the
    // background is built.
    std::shared_ptr<const ThemeTable> load(const std::string& defaultBackground) {
        using kerb::platform::testing::writeText;
        writeText(assets / "tables" / "cars.json", "{}");
        writeText(assets / "tables" / "guests.json", "{}");
        writeText(assets / "layouts" / "default.json",
                  R"({"name": "DefaultScenery", "children": [{"name": "Tree"}]})");
        writeText(assets / "layouts" / "beach.json", R"({"name": "BeachScenery"})");
        const std::string tables = R"("CarConfig": "cars.json", "GuestConfig": "guests.json")";
        writeText(assets / "tables" / "themes.json",
                  R"({"ThemeDatas": [{"ThemeType": 1, "BackgroundObject": "layouts/beach.json", )" + tables +
                      R"(}, {"ThemeType": 0, "BackgroundObject": ")" + defaultBackground + R"(", )" + tables +
                      "}]}");
        Result<ThemeTable> table = loadThemeTable(disk, assets.path());
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed load is
        // recorded here and null is returned.
        EXPECT_TRUE(table) << (table ? "" : table.error().message());
        return table ? std::make_shared<const ThemeTable>(std::move(table).value()) : nullptr;
    }
};

TEST_F(ThemeBackgroundTest, StartBuildsTheDefaultBackgroundUnderTheEnvironmentRoot) {
    Object& root = object("Environment");
    manager(load("layouts/default.json")).EnvironmentRoot = root.handle();
    frames(1);
    ASSERT_EQ(root.children().size(), 1U);
    EXPECT_EQ(root.children()[0]->name(), "DefaultScenery");
    EXPECT_TRUE(root.children()[0]->findChild("Tree"));
    EXPECT_FALSE(world.findObject("BeachScenery"));
}

TEST_F(ThemeBackgroundTest, ABackgroundThatCannotBeBuiltIsLoggedAndPlayGoesOn) {
    Object& root = object("Environment");
    kerb::test::LogCapture log;
    manager(load("layouts/missing.json")).EnvironmentRoot = root.handle();
    // The first frame runs the start that fails to build the background; the second shows that the
    // world keeps running.
    frames(2);
    EXPECT_TRUE(root.children().empty());
    EXPECT_TRUE(log.has("error theme background layouts/missing.json")) << log.text();
}

struct EnvironmentObjectTest : ThemeManagerTest {
    kerb::engine::Color orange{1, 0.5F, 0, 1};

    void SetUp() override {
        auto table = std::make_shared<ThemeTable>();
        ThemeData theme = named(ThemeType::Default);
        kerb::engine::Sprite lock;
        lock.art = lock.name = "art/scenery/lock.svg";
        // The rows cover the different outcomes: a text entry gives its colour, a sprite entry its
        // picture, and a sprite entry without a picture switches the object off. ParkingLock
        // appears twice, and the first row must win, or the empty second one would hide the lock.
        theme.EnvironmentObjectDatas = {
            {EnvironmentObjectType::GuestCount, ComponentType::Text, std::nullopt, orange},
            {EnvironmentObjectType::ParkingLock, ComponentType::SpriteRenderer, lock, {}},
            {EnvironmentObjectType::ParkingLock, ComponentType::SpriteRenderer, std::nullopt, {}},
            {EnvironmentObjectType::ParkingVip, ComponentType::SpriteRenderer, std::nullopt, {}},
        };
        ThemeData beach = named(ThemeType::Beach);
        // Beach also has a GuestCount row, but without orange, so reading the wrong theme shows up
        // as a wrong colour.
        beach.EnvironmentObjectDatas = {
            {EnvironmentObjectType::GuestCount, ComponentType::Text, std::nullopt, {}}};
        table->ThemeDatas = {beach, theme};
        manager(table);
    }

    Object& themed(EnvironmentObjectType type) {
        Object& o = object(std::string(memberName(type)));
        o.add<EnvironmentObject>().EnvironmentObjectType = type;
        return o;
    }
};

TEST_F(EnvironmentObjectTest, TakesItsTextColourOrPictureFromTheCurrentTheme) {
    // One object carries both a screen label and a world label, and both must be coloured.
    Object& count = themed(EnvironmentObjectType::GuestCount);
    auto& screenLabel = count.add<kerb::engine::Text>();
    auto& worldLabel = count.add<kerb::engine::WorldText>();
    Object& lock = themed(EnvironmentObjectType::ParkingLock);
    auto& lockPicture = lock.add<kerb::engine::SpriteRenderer>();
    Object& vip = themed(EnvironmentObjectType::ParkingVip);
    vip.add<kerb::engine::SpriteRenderer>();
    frames(1);

    EXPECT_EQ(screenLabel.color, orange);
    EXPECT_EQ(worldLabel.color, orange);
    ASSERT_TRUE(lockPicture.sprite);
    EXPECT_EQ(lockPicture.sprite->art, "art/scenery/lock.svg");
    EXPECT_TRUE(lock.activeSelf());
    EXPECT_FALSE(vip.activeSelf());
}

TEST_F(EnvironmentObjectTest, AnObjectWithoutAnEntryIsLeftAsItIsAndLogged) {
    kerb::test::LogCapture log;
    // Neither theme lists GarageLeft. Unlike ParkingVip, whose entry lacks a picture, an object
    // with no entry at all stays active.
    Object& garage = themed(EnvironmentObjectType::GarageLeft);
    auto& picture = garage.add<kerb::engine::SpriteRenderer>();
    frames(1);
    EXPECT_TRUE(garage.activeSelf());
    EXPECT_FALSE(picture.sprite);
    EXPECT_TRUE(log.has("GarageLeft: theme Default has no entry for GarageLeft")) << log.text();
}

} // namespace
} // namespace Game::Gameplay::Scripts
