// How a theme dresses the play scene, made from files as the game makes it: the car table decides each
// car's animation controller (so its body and tones), its arrow and question pictures, the arrow's place
// and the mystery cover, and a colour change follows the table; the themed objects of the scene's layout
// and of the garages take their pictures and colours from the theme's entries. The Default theme draws
// what the layouts and the art always drew.
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/layout.hpp"
#include "game/puzzle/car_art.hpp"
#include "game/puzzle/car_park_fixture.hpp"
#include "game/puzzle/car_stack_view.hpp"
#include "game/puzzle/garage.hpp"
#include "game/puzzle/guest_element_art.hpp"
#include "platform/json_io.hpp"

#include <cmath>
#include <filesystem>

namespace Game::Gameplay::Scripts::testing {
namespace {

namespace fs = std::filesystem;
using kerb::platform::Json;

// An unreadable file records a failure and still returns an empty object. ADD_FAILURE does not
// stop the caller, and the non-fatal form is needed because the function returns a value.
Json readJson(const fs::path& file) {
    const auto text = kerb::platform::testing::readText(file);
    auto json = text ? kerb::platform::parseJsonBounded(*text) : std::nullopt;
    if (!json) ADD_FAILURE() << file << " is not readable JSON";
    return json ? std::move(*json) : Json::object();
}

// With 100 pixels to the unit, a picture of 50 by 50 pixels measures 0.5 by 0.5 in the world, the
// size that the arrow check expects.
Json picture(const std::string& art, int w, int h) {
    return {{"art", art}, {"size", {{"x", w}, {"y", h}}}, {"pixelsPerUnit", 100}};
}

// One garage with direction 2, the number of Directions::Left. The third brace around the car
// makes "cars" a list holding one object; with one brace less it would be the object itself.
const Json garageLeft = Json::array(
    {{{"garagePosition", {{"x", 3}, {"y", -5}, {"z", 0}}}, {"direction", 2}, {"cars", {{{"carColor", 2}}}}}});

class ThemeLookTest : public CarParkTest {
  protected:
    // Both the "Picture" child and its CarStackView must exist, since neither lookup is checked
    // before it is dereferenced.
    static kerb::engine::SpriteRenderer& part(CarControl& car, std::string_view name) {
        return car.object().findChild("Picture")->get<CarStackView>()->Part(name);
    }
    static std::string controller(CarControl& car) { return car.carAnimation->controller()->name(); }
    // Uses at(0), so a level without garages throws here; a test that calls this sets
    // level.garages before load().
    static Garage& garage() { return *lot().garages.at(0); }
    [[nodiscard]] kerb::engine::Object& guestCount() const { return *run->world.findObject("GuestCount"); }
};

// A copy of the shipped assets whose Default theme names a car table and entries of its own.
class OtherThemeTest : public ThemeLookTest {
  protected:
    kerb::platform::testing::TempFolder themed;
    // All four channels are exactly representable in binary, so the colour survives the trip
    // through JSON text and can be compared with EXPECT_EQ.
    kerb::engine::Color orange{1, 0.5F, 0, 1};

    // Runs before the test body, so the folder is complete by the time load() makes the scene.
    // Everything is linked to the shipped assets except the theme table, which is rewritten, and
    // one added car table.
    OtherThemeTest() {
        // "tables" is left out because it has to be a real folder here: files written through a
        // link to the folder would land among the shipped tables.
        for (const auto& entry : fs::directory_iterator(sourceAssets))
            if (entry.path().filename() != "tables")
                fs::create_directory_symlink(entry.path(), themed / entry.path().filename());
        fs::create_directories(themed / "tables");
        // themes.json must not be linked either, or writing the changed copy would go through the
        // link into the shipped file.
        for (const auto& entry : fs::directory_iterator(sourceAssets / "tables"))
            if (entry.path().filename() != "themes.json")
                fs::create_symlink(entry.path(), themed / "tables" / entry.path().filename());

        Json cars = readJson(sourceAssets / "tables" / "cars.json");
        // Only the controller's name changes; the row keeps colour 1. A car that is blue by its
        // data but drawn red therefore shows that the table's name decides, not the colour.
        for (Json& row : cars["CarConfigs"])
            if (row["carColor"] == 1 && row["carSize"] == 0) row["carAnimation"] = "CarSmallRed";
        for (Json& heading : cars["CarDirections"]) {
            // Only heading 2 (Left) is changed, so a car heading Top still shows the shipped arrow
            // for comparison.
            if (heading["directions"] != 2) continue;
            // The two pictures are swapped, and sized 50 and 40 pixels, so each check can tell
            // which entry of the table was used.
            heading["arrow"] = picture("art/cars/question.svg", 50, 50);
            heading["question"] = picture("art/cars/arrow.svg", 40, 40);
            for (Json& collider : heading["colliderConfigs"])
                if (collider["carSize"] == 0) {
                    collider["arrowPosition"] = {{"x", 0.1}, {"y", 0.4}};
                    // A cover from the medium car's folder on the small car's row cannot be
                    // mistaken for the small car's own.
                    collider["mysteryCarDisplay"] =
                        picture("art/cars/Medium6Slots/mystery_cover.svg", 90, 190);
                }
        }
        // Written under a new name, because cars.json in this folder is a link to the shipped
        // table.
        kerb::platform::testing::writeText(themed / "tables" / "cars_other.json", cars.dump());

        Json themes = readJson(sourceAssets / "tables" / "themes.json");
        for (Json& theme : themes["ThemeDatas"]) {
            // Type 0 is the Default theme; the others keep their shipped entries.
            if (theme["ThemeType"] != 0) continue;
            theme["CarConfig"] = "cars_other.json";
            for (Json& entry : theme["EnvironmentObjectDatas"]) {
                // The test reads type 0 back as the guest count's text colour, type 2 as the
                // parking lock's picture and type 4 as that of the garage facing Left.
                const int type = entry["EnvironmentObjectType"];
                if (type == 0) entry["color"] = {orange.r, orange.g, orange.b, orange.a};
                if (type == 2) entry["Sprite"] = picture("art/scenery/space_vip.svg", 125, 290);
                if (type == 4) entry["Sprite"] = picture("art/garages/garage_Right.svg", 220, 260);
            }
        }
        kerb::platform::testing::writeText(themed / "tables" / "themes.json", themes.dump());
        // Set before any load(), so that the scene is made from this folder.
        assets = themed.path();
    }
};

TEST_F(OtherThemeTest, ItsCarTableChangesHowCarsLookAndItsEntriesRedressTheLayouts) {
    TestLevel level{.guests = {1, 1, 1, 1},
                    .cars = {{.color = 1, .at = {-3, 0}, .heading = Directions::Left},
                             {.color = 1, .at = {0, 0}, .heading = Directions::Left, .mystery = true},
                             {.color = 1, .at = {-3, -3}, .heading = Directions::Top}}};
    level.garages = garageLeft;
    load(level);
    frames(2);
    CarControl& plain = car(0);
    CarControl& mystery = car(1);
    CarControl& upright = car(2);

    // The blue small car plays the controller the table names, which draws it red.
    EXPECT_EQ(controller(plain), "CarSmallRed");
    ASSERT_TRUE(part(plain, CarStackView::Body).sprite);
    // The part before # is the small car's body file and the part after it the tones, which come
    // from the controller.
    EXPECT_EQ(part(plain, CarStackView::Body).sprite->art, "cars/Small4Slots/body_high.svg#Red");
    // Heading Left takes the table's own arrow at its own place; heading Top keeps the shipped one.
    ASSERT_TRUE(plain.arrowDisplay->sprite);
    EXPECT_EQ(plain.arrowDisplay->sprite->art, "art/cars/question.svg");
    EXPECT_EQ(plain.arrowDisplay->sprite->worldSize(), glm::vec2(0.5F));
    // The cast to vec2 drops z, so only the place in the plane is compared.
    EXPECT_EQ(glm::vec2(plain.arrowDisplay->object().transform().localPosition), glm::vec2(0.1F, 0.4F));
    EXPECT_EQ(upright.arrowDisplay->sprite->art, "art/cars/arrow.svg");
    // The hidden car shows the heading's question picture and the collider row's cover.
    ASSERT_TRUE(mystery.arrowDisplay->sprite && mystery.mysteryCarDisplay->sprite);
    // arrow.svg is the question picture here, because the table's copy swapped the two.
    EXPECT_EQ(mystery.arrowDisplay->sprite->art, "art/cars/arrow.svg");
    EXPECT_EQ(mystery.mysteryCarDisplay->sprite->art, "art/cars/Medium6Slots/mystery_cover.svg");
    EXPECT_TRUE(mystery.mysteryCarDisplay->object().activeInHierarchy());

    // A colour change takes the new colour's controller from the table.
    plain.ChangeCarColor(ObjectColor::Green);
    frames(1);
    EXPECT_EQ(controller(plain), "CarSmallGreen");
    EXPECT_EQ(part(plain, CarStackView::Body).sprite->art, "cars/Small4Slots/body_high.svg#Green");

    // The themed objects of the scene's layout and of the garage prefab.
    const auto& lock = lot().parkingSpaces.back()->parkingLock->get<kerb::engine::SpriteRenderer>()->sprite;
    ASSERT_TRUE(lock);
    EXPECT_EQ(lock->art, "art/scenery/space_vip.svg");
    EXPECT_EQ(guestCount().get<kerb::engine::TextRenderer>()->color, orange);
    ASSERT_TRUE(garage().garageDisplay->sprite);
    EXPECT_EQ(garage().garageDisplay->sprite->art, "art/garages/garage_Right.svg");
}

TEST_F(ThemeLookTest, ALayoutNamingNoThemedObjectTypeIsAnErrorThatNamesTheFile) {
    prepare();
    const auto file = folder / "themed.json";
    kerb::platform::testing::writeText(
        file,
        R"({"name": "Sign", "components": [{"type": "EnvironmentObject", "EnvironmentObjectType": "Garage"}]})");
    try {
        (void)kerb::engine::Layout::load(file, kerb::engine::LayoutRegistry::of(run->world))
            .build(run->world);
        // Reached only when build() did not throw. An exception of another type is not caught
        // below and fails the test as well.
        ADD_FAILURE() << "the layout was built";
    } catch (const kerb::engine::LayoutError& e) {
        EXPECT_EQ(e.file(), file.string());
        EXPECT_THAT(e.what(), ::testing::HasSubstr("\"Garage\" names no EnvironmentObjectType"));
    }
}

TEST(CarArtTest, EveryRowOfTheShippedCarTableDrawsItsOwnBodyInItsOwnColour) {
    kerb::platform::PosixFileSystem disk;
    Result<CarArt> art = CarArt::Read(disk, sourceAssets);
    ASSERT_TRUE(art) << art.error().message();
    const Json cars = readJson(sourceAssets / "tables" / "cars.json");
    int rows = 0;
    for (const Json& row : cars["CarConfigs"]) {
        const CarLookArt* look = art->Controller(row["carAnimation"].get<std::string>());
        ASSERT_NE(look, nullptr) << row["carAnimation"];
        // The enumerators are compared as numbers, so the order of the body and tone enumerations
        // has to agree with carSize and carColor in the table.
        EXPECT_EQ(static_cast<int>(look->body), row["carSize"].get<int>()) << row["carAnimation"];
        EXPECT_EQ(static_cast<int>(look->tones), row["carColor"].get<int>()) << row["carAnimation"];
        ++rows;
    }
    // Guards against a short or empty table, for which the loop would pass with little or nothing
    // checked. Adding a row to the table means raising this number.
    EXPECT_EQ(rows, 30);
}

class DefaultThemeTest : public ThemeLookTest {
  protected:
    // The art the layout named before the theme dressed it, by sprite name.
    const kerb::engine::Sprite& registered(std::string_view name) {
        const kerb::engine::Sprite* s = kerb::engine::LayoutRegistry::of(run->world).sprite(name);
        // A reference cannot stand for a missing sprite, so an unknown name throws and fails the
        // test with that name in the message.
        if (!s) throw std::runtime_error("no sprite " + std::string(name));
        return *s;
    }
};

TEST_F(DefaultThemeTest, DrawsWhatTheLayoutsAndTheArtAlwaysDrew) {
    TestLevel level{.guests = {1, 1, 1, 1},
                    .cars = {{.color = 6, .at = {-3, 0}, .size = CarSize::Medium6Slots},
                             {.color = 10, .at = {0, 0}, .heading = Directions::Right, .mystery = true}}};
    level.garages = garageLeft;
    load(level);
    frames(2);
    EXPECT_EQ(controller(car(0)), "CarMediumRed");
    EXPECT_EQ(part(car(0), CarStackView::Body).sprite->art, "cars/Medium6Slots/body_high.svg#Red");
    EXPECT_EQ(car(1).mysteryCarDisplay->sprite->art, "art/cars/Small4Slots/mystery_cover.svg");
    EXPECT_EQ(car(1).mysteryCarDisplay->sprite->worldSize(), glm::vec2(0.9F, 1.4F));

    // Pictures count as the same when file, pixel size and scale are equal; the pivot's height may
    // differ by 1e-4 to allow for rounding.
    const auto same = [](const kerb::engine::Sprite& shown, const kerb::engine::Sprite& named) {
        EXPECT_EQ(shown.art, named.art);
        EXPECT_EQ(shown.pixelSize, named.pixelSize);
        EXPECT_EQ(shown.pixelsPerUnit, named.pixelsPerUnit);
        EXPECT_NEAR(shown.pivot.y, named.pivot.y, 1e-4F);
    };
    for (const auto& space : lot().parkingSpaces) {
        same(*space->parkingLock->get<kerb::engine::SpriteRenderer>()->sprite,
             registered("scenery.space_locked"));
        same(*space->parkingOpen->get<kerb::engine::SpriteRenderer>()->sprite,
             registered("scenery.space_open"));
        same(*space->parkingVip->get<kerb::engine::SpriteRenderer>()->sprite,
             registered("scenery.space_vip"));
    }
    // The garage art of the element art, which drew garages before the theme did.
    const ElementArt::Piece& drawn = ElementArt::Of(run->world)->garages.at(Directions::Left).picture;
    kerb::engine::Sprite garageArt;
    garageArt.art = drawn.file;
    // The piece's size is in world units, so a width of 2.2 becomes 220 pixels. pixelsPerUnit
    // keeps the Sprite's default, which the theme's garage picture must therefore match.
    garageArt.pixelSize = drawn.size * 100.0F;
    garageArt.pivot = drawn.pivot;
    same(*garage().garageDisplay->sprite, garageArt);
    const kerb::engine::Color ink = guestCount().get<kerb::engine::TextRenderer>()->color;
    // Channels are bytes scaled to the range 0 to 1: 0x1f is 31, and 31 / 255 is about 0.122.
    EXPECT_NEAR(ink.r, 0x1f / 255.0F, 1e-6F);
    EXPECT_NEAR(ink.g, 0x24 / 255.0F, 1e-6F);
    EXPECT_NEAR(ink.b, 0x30 / 255.0F, 1e-6F);
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
