// The car and guest tables: lookups take the first matching row and give none (or, for a field, a
// TableError) where nothing matches; the shipped tables hold a row for every colour, size, heading and
// cone shape, with the footprints and seat counts of the cars; the theme table loads the tables it names.
#include "game/level/config_tables.hpp"
#include "game/level/table_rows.hpp"
#include "platform/temp_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts {
namespace {

using ::testing::HasSubstr;

// Most lists repeat a key on purpose, with another field that differs, so a test can tell which
// row a lookup took. Size 1, for instance, has slot 6 and then slot 5, and direction 2 (Left) has
// angle 90 and then -1. Other keys are left out so that lookups can miss: there is no medium red
// car, no slot row for size 2 and no direction but Left.
constexpr const char* carTable = R"({
  "CarConfigs": [{"carColor": 6, "carSize": 0, "carAnimation": "RedSmallA"},
                 {"carColor": 6, "carSize": 0, "carAnimation": "RedSmallB"},
                 {"carColor": 6, "carSize": 2, "carAnimation": "RedBig"}],
  "CarSlots": [{"carSize": 1, "slot": 6, "slotPosition": [{"x": 0, "y": 1}]},
               {"carSize": 1, "slot": 5},
               {"carSize": 0, "slot": 4}],
  "CarDirections": [
    {"directions": 2, "angle": {"z": 90},
     "arrow": {"art": "art/arrow.svg", "size": {"x": 60, "y": 40}, "pixelsPerUnit": 50},
     "question": "art/question.svg",
     "colliderConfigs": [{"carSize": 0, "colliderPoint": [{"x": 1, "y": 1}], "arrowPosition": {"x": 0.5}},
                         {"carSize": 0, "colliderPoint": [{"x": 2, "y": 2}]}]},
    {"directions": 2, "angle": {"z": -1}}],
  "GarageLights": [{"lightColor": 3, "lightSprite": "art/light_green.svg"}],
  "ConeConfigs": [{"coneType": 1, "coneTypeConfigs": [{"coneColor": 6, "coneSprite": "art/cross_red.svg"},
                                                      {"coneColor": 6, "coneSprite": "art/other.svg"}]}],
  "ShowDirection": false
})";

// Parses the text anew on each call. A reading fault is reported without ending the test, since a
// function that returns a value cannot use the fatal macros; the caller then goes on with an empty
// table.
CarConfig fixture() {
    Result<CarConfig> table = readCarConfig(carTable, "cars.json");
    if (!table) ADD_FAILURE() << table.error().message();
    return table ? *table : CarConfig{};
}

// Makes a missing picture a readable word, so that a comparison fails with a message instead of
// reading through an empty picture.
std::string art(const Picture& picture) {
    return picture ? picture->art : "no picture";
}

TEST(CarTable, RowLookupsGiveTheFirstMatchOrNone) {
    const CarConfig t = fixture();
    // Each row found, told by a field that differs between candidates; "-" for none.
    const auto animation = [](const CarInfoConfig* r) { return r ? r->carAnimation : "-"; };
    // A missing row gives "-" while a row without an arrow gives "no picture". The second Left row
    // has no arrow, so taking it by mistake would show.
    const auto arrow = [](const CarDirection* r) { return r ? art(r->arrow) : "-"; };
    const auto shape = [](const ColliderConfig* r) {
        // `std::to_string` writes a float with six decimals, hence the "1.000000" expected below;
        // the second row for the same size would give "2.000000".
        return r ? std::to_string(r->colliderPoint.at(0).x) : "-";
    };
    const auto light = [](const GarageLight* r) { return r ? art(r->lightSprite) : "-"; };
    // The count of coloured entries stands for the cone row: the cross has two, both for red.
    const auto cone = [](const ConeConfig* r) { return r ? std::to_string(r->coneTypeConfigs.size()) : "-"; };
    const auto coneArt = [](const ConeTypeConfig* r) { return r ? art(r->coneSprite) : "-"; };
    struct Case {
        const char* lookup;
        std::string found;
        std::string expected;
    };
    // The lookups run while this array is built, and the loop below only compares. Nested lookups
    // can miss at either level: Left has no outline for the big car, Top has no row at all, and
    // both give none. A horizontal cone in red likewise gives none, although there is no row in
    // which to look for the colour.
    const Case cases[] = {
        {"car red small", animation(t.GetCarConfig(ObjectColor::Red, CarSize::Small4Slots)), "RedSmallA"},
        {"car red medium", animation(t.GetCarConfig(ObjectColor::Red, CarSize::Medium6Slots)), "-"},
        {"car blue small", animation(t.GetCarConfig(ObjectColor::Blue, CarSize::Small4Slots)), "-"},
        {"direction left", arrow(t.GetCarDirection(Directions::Left)), "art/arrow.svg"},
        {"direction top", arrow(t.GetCarDirection(Directions::Top)), "-"},
        {"collider left small", shape(t.GetColliderConfig(Directions::Left, CarSize::Small4Slots)),
         "1.000000"},
        {"collider left big", shape(t.GetColliderConfig(Directions::Left, CarSize::Big10Slots)), "-"},
        {"collider top small", shape(t.GetColliderConfig(Directions::Top, CarSize::Small4Slots)), "-"},
        {"light green", light(t.GetGarageLight(ObjectColor::Green)), "art/light_green.svg"},
        {"light red", light(t.GetGarageLight(ObjectColor::Red)), "-"},
        {"cone cross", cone(t.GetConeConfig(ConeType::Cross)), "2"},
        {"cone horizontal", cone(t.GetConeConfig(ConeType::Horizontal)), "-"},
        {"cone cross red", coneArt(t.GetConeTypeConfig(ConeType::Cross, ObjectColor::Red)),
         "art/cross_red.svg"},
        {"cone cross blue", coneArt(t.GetConeTypeConfig(ConeType::Cross, ObjectColor::Blue)), "-"},
        {"cone horizontal red", coneArt(t.GetConeTypeConfig(ConeType::Horizontal, ObjectColor::Red)), "-"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.found, c.expected) << c.lookup;
}

TEST(CarTable, FieldLookupsUseTheFirstRowAndThrowNamingTheMissingOne) {
    const CarConfig t = fixture();
    EXPECT_EQ(t.GetCarSlot(CarSize::Medium6Slots), 6);
    EXPECT_EQ(t.GetCarSlotPosition(CarSize::Medium6Slots), std::vector<glm::vec2>{glm::vec2(0, 1)});
    // The small car has a slot row without positions. That gives an empty list, not an error; only
    // a missing row throws.
    EXPECT_TRUE(t.GetCarSlotPosition(CarSize::Small4Slots).empty());
    EXPECT_EQ(t.GetCarAngle(Directions::Left), glm::vec3(0, 0, 90));
    EXPECT_EQ(t.GetCarCollider(Directions::Left, CarSize::Small4Slots),
              std::vector<glm::vec2>{glm::vec2(1, 1)});

    // Returns the text of the `TableError` a lookup throws. The words "no error" contain none of
    // the expected parts, so a lookup that fails to throw fails its check; an exception of another
    // type is not caught here.
    const auto message = [](auto&& lookup) {
        try {
            lookup();
        } catch (const TableError& e) {
            // Both returns spell out `std::string` because a lambda without a declared return type
            // must deduce the same type from each.
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_THAT(message([&] { (void)t.GetCarSlot(CarSize::Big10Slots); }), HasSubstr("Big10Slots"));
    EXPECT_THAT(message([&] { (void)t.GetCarSlotPosition(CarSize::Big10Slots); }), HasSubstr("CarSlots"));
    EXPECT_THAT(message([&] { (void)t.GetCarAngle(Directions::DownLeft); }), HasSubstr("DownLeft"));
    // Left has a row, but none of its outlines is for the medium car, so the message has to name
    // both the size and the heading.
    EXPECT_THAT(message([&] { (void)t.GetCarCollider(Directions::Left, CarSize::Medium6Slots); }),
                HasSubstr("Medium6Slots facing Left"));
}

TEST(CarTable, ReadsPicturesFlagsAndDefaults) {
    const CarConfig t = fixture();
    EXPECT_FALSE(t.ShowDirection);
    const CarDirection& left = *t.GetCarDirection(Directions::Left);
    // Stops the test here if either picture is missing, as the lines below read through both.
    ASSERT_TRUE(left.arrow && left.question);
    // Size over pixels per unit: 60 / 50 = 1.2 wide and 40 / 50 = 0.8 high.
    EXPECT_EQ(left.arrow->worldSize(), glm::vec2(1.2F, 0.8F));
    EXPECT_EQ(left.question->art, "art/question.svg");
    // The question picture is written as a bare path with no size, and comes out as one unit
    // square.
    EXPECT_EQ(left.question->worldSize(), glm::vec2(1, 1));
    // The row gives only x; the missing y is read as 0.
    EXPECT_EQ(left.colliderConfigs[0].arrowPosition, glm::vec2(0.5F, 0));
    EXPECT_FALSE(left.colliderConfigs[0].mysteryCarDisplay);
    // An empty object is a valid table, and directions are shown unless the file says otherwise.
    EXPECT_TRUE(readCarConfig("{}", "cars.json")->ShowDirection);
}

TEST(CarTable, AFaultNamesTheFileAndThePlace) {
    // Colour 12 lies past the last one, 10. The message gives the file, the place with its row
    // index, the value and the allowed range.
    const Result<CarConfig> badColour =
        readCarConfig(R"({"GarageLights": [{"lightColor": 12}]})", "cars.json");
    ASSERT_FALSE(badColour);
    EXPECT_EQ(badColour.error().message(),
              "cars.json: GarageLights[0].lightColor: 12 is outside ObjectColor (0 to 10)");
    // An arrow with a size but no art is refused, whereas a row with no arrow at all is accepted.
    const Result<CarConfig> noArt =
        readCarConfig(R"({"CarDirections": [{"arrow": {"size": {"x": 10, "y": 10}}}]})", "cars.json");
    ASSERT_FALSE(noArt);
    // `fault` holds the place and the reason without the file name that `message()` puts in front.
    EXPECT_EQ(noArt.error().fault, "CarDirections[0].arrow: names no art");
}

TEST(GuestTable, GivesTheFirstRowsAnimationAndThrowsForAMissingColour) {
    // Both rows are for colour 4, Orange, so the answer "A" shows that the first one wins.
    const Result<GuestConfig> t = readGuestConfig(
        R"({"GuestConfigs": [{"guestColor": 4, "guestAnimation": "A"}, {"guestColor": 4, "guestAnimation": "B"}]})",
        "guests.json");
    ASSERT_TRUE(t) << t.error().message();
    EXPECT_EQ(t->GetGuestAnimation(ObjectColor::Orange), "A");
    EXPECT_THROW((void)t->GetGuestAnimation(ObjectColor::Pink), TableError);
}

// --- the shipped tables ----------------------------------------------------------------------------

const ThemeTable& shipped() {
    // Loaded once, on the first call, and shared by the tests that follow in the same process. A
    // loading fault is therefore reported only in the test that asked first; later ones see an
    // empty table.
    static const ThemeTable table = [] {
        kerb::platform::PosixFileSystem disk;
        Result<ThemeTable> loaded = loadThemeTable(disk, std::filesystem::path(KERB_SOURCE_DIR) / "assets");
        if (!loaded) ADD_FAILURE() << loaded.error().message();
        return loaded ? *loaded : ThemeTable{};
    }();
    return table;
}

// Lists the enum's values from `from` up to its count by casting plain integers, so it relies on
// the values running from 0 without gaps.
template <class E> std::vector<E> members(int from = 0) {
    std::vector<E> out;
    for (int i = from; i < enumCount<E>(); ++i)
        out.push_back(static_cast<E>(i));
    return out;
}
// Starts at 1, so value 0 of the enum is left out: the shipped tables are checked for colours 1 to
// 10.
const std::vector<ObjectColor> colours = members<ObjectColor>(1);

TEST(ShippedTables, EveryThemeIsThereWithAnEntryForEveryThemedObject) {
    const ThemeTable& table = shipped();
    ASSERT_EQ(table.ThemeDatas.size(), 3U);
    for (const ThemeType type : members<ThemeType>()) {
        // Throws if the theme is missing, which fails the test as well.
        const ThemeData& theme = table.GetThemeDataByType(type);
        EXPECT_EQ(theme.DisplayName, memberName(type));
        // Fatal, because the theme's tables must be there before anything more is asked of it.
        ASSERT_TRUE(theme.CarConfig && theme.GuestConfig) << theme.DisplayName;
        EXPECT_TRUE(theme.BackgroundObject) << theme.DisplayName;
        for (const EnvironmentObjectType object : members<EnvironmentObjectType>()) {
            const EnvironmentObjectData* entry = theme.GetEnvironmentObjectData(object);
            ASSERT_TRUE(entry) << theme.DisplayName << " " << memberName(object);
            // Compares two truth values, so it fails both when the guest count is not a text and
            // when some other object is.
            EXPECT_EQ(entry->ComponentType == ComponentType::Text,
                      object == EnvironmentObjectType::GuestCount);
        }
    }
}

TEST(ShippedTables, CarsHaveEveryRowWithTheirFootprintsAndSeats) {
    // Only the default theme's car table is checked row by row.
    const CarConfig& cars = *shipped().GetThemeDataByType(ThemeType::Default).CarConfig;
    // Both arrays are indexed by the value of `CarSize`, so their order must stay small, medium,
    // big.
    const float lengths[] = {1.4F, 1.9F, 2.7F};
    const int seats[] = {4, 6, 10};
    for (const CarSize size : members<CarSize>()) {
        const auto s = static_cast<std::size_t>(size);
        for (const ObjectColor colour : colours)
            EXPECT_TRUE(cars.GetCarConfig(colour, size)) << memberName(colour) << " " << memberName(size);
        EXPECT_EQ(cars.GetCarSlot(size), seats[s]);
        // The number of seat positions has to agree with the slot count; a table that changes one
        // must change the other.
        ASSERT_EQ(cars.GetCarSlotPosition(size).size(), static_cast<std::size_t>(seats[s]));
        // Seats must lie inside the car, which is 0.9 wide and centred on the origin. For the
        // small car that means x within 0.45 and y within 1.4 / 2 = 0.7.
        for (const glm::vec2 seat : cars.GetCarSlotPosition(size))
            EXPECT_TRUE(std::abs(seat.x) < 0.45F && std::abs(seat.y) < lengths[s] / 2) << memberName(size);
        for (const Directions heading : members<Directions>()) {
            const ColliderConfig* shape = cars.GetColliderConfig(heading, size);
            ASSERT_TRUE(shape) << memberName(heading) << " " << memberName(size);
            // The box starts inside out, so the first point sets both corners. An outline without
            // points stays at a width of -2e9 and fails the check.
            glm::vec2 low(1e9F), high(-1e9F);
            for (const glm::vec2 p : shape->colliderPoint) {
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
            // The same width and length are expected for every heading: outlines are stored
            // unturned, along y, and the heading is given separately as an angle.
            EXPECT_NEAR(high.x - low.x, 0.9F, 1e-5F);
            EXPECT_NEAR(high.y - low.y, lengths[s], 1e-5F);
            EXPECT_FALSE(shape->touchAreaPoints.empty());
            EXPECT_TRUE(shape->mysteryCarDisplay);
        }
    }
    for (const Directions heading : members<Directions>()) {
        // Each heading is 45 degrees on from the one before, in the order of the enum: Left has
        // value 2 and so angle 90.
        EXPECT_EQ(cars.GetCarAngle(heading), glm::vec3(0, 0, 45.0F * static_cast<float>(heading)));
        EXPECT_TRUE(cars.GetCarDirection(heading)->arrow && cars.GetCarDirection(heading)->question);
    }
    for (const ObjectColor colour : colours) {
        EXPECT_TRUE(cars.GetGarageLight(colour)) << memberName(colour);
        for (const ConeType shape : members<ConeType>())
            EXPECT_TRUE(cars.GetConeTypeConfig(shape, colour))
                << memberName(shape) << " " << memberName(colour);
    }
    // An area needs at least three corners.
    for (const ConeType shape : members<ConeType>())
        EXPECT_GE(cars.GetConeConfig(shape)->coneColliderPoints.size(), 3U);

    const GuestConfig& guests = *shipped().GetThemeDataByType(ThemeType::Default).GuestConfig;
    // A colour without a row throws, so this checks both that the row exists and that its
    // animation is named.
    for (const ObjectColor colour : colours)
        EXPECT_FALSE(guests.GetGuestAnimation(colour).empty());
}

// --- loading the theme table ---------------------------------------------------------------------------

class ThemeTableFiles : public ::testing::Test {
  protected:
    // Each test gets a folder of its own, so files written by one are not seen by another.
    kerb::platform::testing::TempFolder assets;
    kerb::platform::PosixFileSystem disk;

    // Writing a name again replaces that file, which lets one test go through several faults in
    // turn.
    void write(const std::string& name, const std::string& text) {
        kerb::platform::testing::writeText(assets / "tables" / name, text);
    }
    // Builds one theme row that names both its tables. Rows that must lack a field are written out
    // by hand instead.
    static std::string theme(int type, const std::string& cars, const std::string& guests = "guests.json") {
        return R"({"ThemeType": )" + std::to_string(type) + R"(, "CarConfig": ")" + cars +
               R"(", "GuestConfig": ")" + guests + R"("})";
    }
};

TEST_F(ThemeTableFiles, ThemesThatNameOneTableShareIt) {
    write("cars.json", carTable);
    write("guests.json", R"({"GuestConfigs": [{"guestColor": 1, "guestAnimation": "Blue"}]})");
    // Types 0 and 2 are present and type 1 is not, which is what makes the lookup of the beach
    // theme throw at the end.
    write("themes.json", R"({"ThemeDatas": [)" + theme(0, "cars.json") + ", " + theme(2, "cars.json") + "]}");
    const Result<ThemeTable> table = loadThemeTable(disk, assets.path());
    ASSERT_TRUE(table) << table.error().message();
    ASSERT_EQ(table->ThemeDatas.size(), 2U);
    // Both rows name cars.json, and the two themes are expected to hold the same table.
    EXPECT_EQ(table->ThemeDatas[0].CarConfig, table->ThemeDatas[1].CarConfig);
    EXPECT_EQ(table->ThemeDatas[1].CarConfig->GetCarSlot(CarSize::Small4Slots), 4);
    EXPECT_EQ(table->ThemeDatas[1].GuestConfig->GetGuestAnimation(ObjectColor::Blue), "Blue");
    // The rows give no background, and it stays empty instead of being a fault.
    EXPECT_FALSE(table->ThemeDatas[0].BackgroundObject);
    EXPECT_THROW((void)table->GetThemeDataByType(ThemeType::Beach), TableError);
}

TEST_F(ThemeTableFiles, AMissingOrBrokenFileIsAnErrorNamingIt) {
    // Loads from whatever the folder holds at that moment, so each write below takes effect on the
    // next call. A load that succeeds gives "loaded", which matches none of the expected messages.
    const auto fault = [&] {
        const Result<ThemeTable> table = loadThemeTable(disk, assets.path());
        return table ? std::string("loaded") : table.error().message();
    };
    const std::string folder = (assets / "tables").string();
    // Nothing has been written yet, so the theme table itself is the first file missed.
    EXPECT_EQ(fault(), folder + "/themes.json: no such file");

    // An empty object is enough for a guest table, so the faults that follow come from the other
    // files.
    write("guests.json", "{}");
    write("themes.json", R"({"ThemeDatas": [)" + theme(0, "missing.json") + "]}");
    EXPECT_EQ(fault(), folder + "/missing.json: no such file");

    // The fault lies inside a table that the theme row names, and the message must name that
    // table's file, not themes.json.
    write("cars.json", R"({"CarSlots": [{"slot": "four"}]})");
    write("themes.json", R"({"ThemeDatas": [)" + theme(0, "cars.json") + "]}");
    EXPECT_EQ(fault(),
              folder + "/cars.json: CarSlots[0].slot: must be a whole number from -2147483648 to 2147483647");

    // A row that leaves out its car table is blamed on themes.json, as there is no other file to
    // name.
    write("themes.json", R"({"ThemeDatas": [{"ThemeType": 0, "GuestConfig": "guests.json"}]})");
    EXPECT_EQ(fault(), folder + "/themes.json: ThemeDatas[0].CarConfig: names no table");

    // This row also names no tables, yet the type is the fault reported, so the type is checked
    // before them.
    write("themes.json", R"({"ThemeDatas": [{"ThemeType": 3}]})");
    EXPECT_EQ(fault(), folder + "/themes.json: ThemeDatas[0].ThemeType: 3 is outside ThemeType (0 to 2)");
}

} // namespace
} // namespace Game::Gameplay::Scripts
