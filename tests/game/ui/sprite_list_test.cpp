// The picture lists of the kit, the shop and the offers: good entries become prefixed sprites; an entry that
// is not a picture is left out, and a malformed file registers nothing, without throwing.
#include "engine/core/world.hpp"
#include "engine/ui/layout.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/ui/sprite_list.hpp"
#include "platform/file_system.hpp"
#include "platform/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts::Ui {
namespace {

// Each test writes a list file into a temporary folder, has RegisterSpriteList read it through the
// world's level source, and then asks the registry which names exist. The constructor points the
// level source at that folder first, because the list is named by a relative path. The fixture is
// rebuilt for each test, so registered sprites carry over only between calls within one test.
class SpriteListTest : public ::testing::Test {
  protected:
    // Folder and file system are declared before the world, so they outlive it.
    kerb::platform::testing::TempFolder folder;
    kerb::platform::PosixFileSystem fs;
    kerb::engine::World world{1, std::make_unique<kerb::engine::VirtualWallClock>(0)};
    kerb::engine::LayoutRegistry registry;

    SpriteListTest() { LevelSource::Of(world) = LevelSource::inAssets(fs, folder.path()); }

    void registerList(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read; a repeated call overwrites the earlier list.
        std::ofstream(folder.path() / "list.json") << text;
        EXPECT_NO_THROW(RegisterSpriteList(world, registry, "list.json", "p."));
    }
};

TEST_F(SpriteListTest, RegistersGoodEntriesAndLeavesOutTheRest) {
    registerList(R"({"sprites": {
        "card": {"art": "art/card.svg", "size": [200, 100], "border": [1, 2, 3, 4], "pivot": [0.25, 0]},
        "noArt": {"size": [10, 10]},
        "textSize": {"art": "a.svg", "size": ["10", 10]},
        "zeroSize": {"art": "a.svg", "size": [0, 10]},
        "shortBorder": {"art": "a.svg", "size": [10, 10], "border": [1, 2]},
        "notObject": 3}})");
    const kerb::engine::Sprite* card = registry.sprite("p.card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->art, "art/card.svg");
    EXPECT_EQ(card->pixelSize.x, 200);
    EXPECT_EQ(card->pixelSize.y, 100);
    // The top border is the fourth number of [1, 2, 3, 4].
    EXPECT_EQ(card->border.top, 4);
    EXPECT_EQ(card->pivot.x, 0.25F);
    // The bare "card" is checked too: the sprite exists only under its prefixed name.
    for (const char* name : {"p.noArt", "p.textSize", "p.zeroSize", "p.shortBorder", "p.notObject", "card"})
        EXPECT_EQ(registry.sprite(name), nullptr) << name;
}

TEST_F(SpriteListTest, MalformedFilesRegisterNothing) {
    for (const char* text :
         {R"({"sprites": []})", R"({"pictures": {"card": {"art": "a.svg", "size": [10, 10]}}})", "[1, 2]",
          "not json"}) {
        registerList(text);
        EXPECT_EQ(registry.sprite("p.card"), nullptr) << text;
    }
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui
