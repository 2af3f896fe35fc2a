// The level format: what the writer gives back through the reader, the keys and their order, what the
// reader forgives (unknown and missing keys) and what it refuses, with the file named.
#include "game/level/level_json.hpp"
#include "platform/temp_folder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts {
namespace {

using kerb::platform::Json;
using ::testing::HasSubstr;

// Every element kind, and no field left at its default.
LevelSaveData fullLevel() {
    LevelSaveData level;
    LevelSaveDataItem& d = level.LevelData;
    // Scale 0.85 and 5 parking spaces differ from the defaults of 1.0 and 4 that
    // MissingKeysKeepTheDefaults checks, so a key the writer drops or the reader skips shows up as
    // a difference after the round trip.
    d.LevelScaleFactor = 0.85F;
    d.ParkingSpaceInit = 5;
    // Red stands twice and the colours are in no sorted order, so the written array [6, 10, 6, 2]
    // shows that both order and duplicates survive.
    d.GuestList = {ObjectColor::Red, ObjectColor::Black, ObjectColor::Red, ObjectColor::Cyan};
    // The key test reads the first car back in detail: DownRight must come out as 5, the flag as
    // true and the z of 0.1F as the text 0.1. The values are given by position, so they depend on
    // the field order of CarInfo.
    d.CarList = {{ObjectColor::Red,
                  CarSize::Big10Slots,
                  {1.5F, -2.25F, 0.1F},
                  Directions::DownRight,
                  CarArea::InGarage,
                  true},
                 {ObjectColor::Black,
                  CarSize::Medium6Slots,
                  {-4.0F, 0.3F, 0},
                  Directions::TopRight,
                  CarArea::OnMap,
                  false}};
    d.GarageList = {
        {{-5.0F, 1.0F, 0},
         Directions::Left,
         {{ObjectColor::Cyan, CarSize::Small4Slots, {}, Directions::Top, CarArea::InGarage, true},
          {ObjectColor::Yellow, CarSize::Big10Slots, {}, Directions::Top, CarArea::InGarage, false}}}};
    // The belt's x is a plain 0 so that the key test can check how a whole float is written.
    d.ConveyorBeltList = {
        {{0, -7.0F, 0},
         {{ObjectColor::Grey, CarSize::Medium6Slots, {}, Directions::Down, CarArea::InConveyorBelt, false}},
         1.5F,
         0.75F}};
    d.ConeList = {{{2.0F, 2.0F, 0}, ObjectColor::Violet, ConeType::Cross, 7, true}};
    return level;
}

// Gives the keys in the order the object iterates them. The order checks mean something only
// because Json keeps the order of the text: an object sorted by key would list CarInfo before
// LevelScaleFactor, and the expected lists are not alphabetical.
std::vector<std::string> keys(const Json& object) {
    std::vector<std::string> out;
    for (const auto& [key, value] : object.items())
        out.push_back(key);
    return out;
}

TEST(LevelFormat, RoundTripKeepsEveryFieldAndWritesTheSameText) {
    const LevelSaveData level = fullLevel();
    const std::string text = writeLevel(level);
    const Result<LevelSaveData> read = readLevel(text, "Level7.json");
    // The assertion ends the test on a failed read, so the dereferences below touch only a result
    // that holds a level. The error text is streamed only when the check fails, when there is an
    // error to ask for.
    ASSERT_TRUE(read) << read.error().message();
    // Floats are compared exactly, so the written text must lead back to the very same float:
    // 0.85F goes out as 0.85 and has to return as 0.85F.
    EXPECT_EQ(*read, level);
    // Writing the level just read must give identical text, so loading and saving an unchanged
    // level leaves its file unchanged.
    EXPECT_EQ(writeLevel(*read), text);
}

TEST(LevelFormat, WritesTheKeysInTheirOrderIndentedWithIntegerEnumerations) {
    const std::string text = writeLevel(fullLevel());
    // Indentation is lost once the text is parsed, so it is checked on the raw string: two spaces
    // per depth, hence two before LevelData and four before its first key. The number must be 0.85
    // and not the longer digits that the float shows when widened to double.
    EXPECT_THAT(text, HasSubstr("\n  \"LevelData\": {\n    \"LevelScaleFactor\": 0.85,"));
    const Json j = Json::parse(text);
    EXPECT_EQ(keys(j), std::vector<std::string>{"LevelData"});
    const Json& d = j["LevelData"];
    // The keys are not the member names: GuestList is written as GuestColor, CarList as CarInfo,
    // GarageList as GarageInfo, and so on. Renaming a member must leave these strings alone, or
    // existing levels would lose the data as unknown keys.
    EXPECT_EQ(keys(d), (std::vector<std::string>{"LevelScaleFactor", "ParkingSpaceInit", "GuestColor",
                                                 "CarInfo", "GarageInfo", "ConveyorBeltInfo", "ConeInfo"}));
    EXPECT_EQ(d["GuestColor"], Json::parse("[6, 10, 6, 2]"));
    EXPECT_EQ(keys(d["CarInfo"][0]), (std::vector<std::string>{"carColor", "carSize", "carPosition",
                                                               "carDirection", "carArea", "isMysteryCar"}));
    EXPECT_EQ(d["CarInfo"][0]["carDirection"], 5);
    EXPECT_EQ(d["CarInfo"][0]["isMysteryCar"], true);
    EXPECT_EQ(keys(d["CarInfo"][0]["carPosition"]), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(keys(d["GarageInfo"][0]), (std::vector<std::string>{"garagePosition", "direction", "cars"}));
    EXPECT_EQ(keys(d["ConveyorBeltInfo"][0]),
              (std::vector<std::string>{"conveyorBeltPosition", "cars", "conveyorSpeedFactor",
                                        "conveyorTimeFactor"}));
    EXPECT_EQ(keys(d["ConeInfo"][0]), (std::vector<std::string>{"conePosition", "coneColor", "coneType",
                                                                "coneValue", "hasLuckyItem"}));
    // Floats are written by their shortest text, whole ones still as floats.
    EXPECT_EQ(d["CarInfo"][0]["carPosition"]["z"].dump(), "0.1");
    EXPECT_EQ(d["ConveyorBeltInfo"][0]["conveyorBeltPosition"]["x"].dump(), "0.0");
}

TEST(LevelFormat, MissingKeysKeepTheDefaults) {
    // A null ConeInfo counts like a missing key and leaves the list empty, while a present value
    // of the wrong type is refused, as the ListNotArray case shows.
    const Result<LevelSaveData> read =
        readLevel(R"({"LevelData": {"CarInfo": [{"carColor": 3}], "ConeInfo": null}})", "Level2.json");
    ASSERT_TRUE(read) << read.error().message();
    const LevelSaveDataItem& d = read->LevelData;
    EXPECT_EQ(d.LevelScaleFactor, 1.0F);
    EXPECT_EQ(d.ParkingSpaceInit, 4);
    EXPECT_TRUE(d.GuestList.empty() && d.GarageList.empty() && d.ConveyorBeltList.empty() &&
                d.ConeList.empty());
    ASSERT_EQ(d.CarList.size(), 1U);
    // Only the colour is set, so the other fields are compared with whatever a default CarInfo
    // holds. The scale of 1.0 and the 4 spaces above are fixed numbers instead, and changing those
    // defaults breaks this test.
    CarInfo expected;
    expected.carColor = ObjectColor::Green;
    EXPECT_EQ(d.CarList[0], expected);

    // An empty object is a valid level made of defaults; an empty text is not JSON and is refused
    // below.
    const Result<LevelSaveData> empty = readLevel("{}", "Level3.json");
    ASSERT_TRUE(empty);
    EXPECT_EQ(*empty, LevelSaveData{});
}

TEST(LevelFormat, UnknownKeysAreIgnoredAndWholeNumbersReadAsFloats) {
    // Unknown keys sit at each depth: the root, LevelData, a car and a position. The one called
    // normalized holds its own x and y, which must not leak into the position around it. The scale
    // of 2 and the x of 1 are JSON integers read into float fields.
    const Result<LevelSaveData> read = readLevel(R"({
        "Version": 3,
        "LevelData": {
            "LevelScaleFactor": 2, "Designer": "kim",
            "CarInfo": [{"carColor": 1, "carPosition": {"x": 1, "y": 2.5, "z": 0,
                                                        "normalized": {"x": 0.3, "y": 0.9, "z": 0},
                                                        "magnitude": 2.7}, "note": "first"}]}})",
                                                 "Level4.json");
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(read->LevelData.LevelScaleFactor, 2.0F);
    EXPECT_EQ(read->LevelData.CarList.at(0).carPosition, glm::vec3(1.0F, 2.5F, 0.0F));
}

TEST(LevelFormat, GaragesFacingTheFiveDrawnWaysRead) {
    // Garages accept fewer headings than cars do. 4 (Down) and 5 (DownRight) are refused for a
    // garage in the cases below, though fullLevel has a car heading DownRight that reads back
    // without error.
    for (const int heading : {0, 1, 2, 6, 7}) {
        const std::string text =
            R"({"LevelData": {"GarageInfo": [{"direction": )" + std::to_string(heading) + "}]}}";
        const Result<LevelSaveData> read = readLevel(text, "Level5.json");
        ASSERT_TRUE(read) << read.error().message();
        EXPECT_EQ(read->LevelData.GarageList.at(0).direction, static_cast<Directions>(heading));
    }
}

// One refused text. The name becomes part of the test's name, so it must be unique in the list and
// hold only letters, digits or underscores. The fault is matched as a substring, so a case may
// give the whole path or just the end of the message.
struct BadLevel {
    const char* name;
    std::string text;
    std::string fault;
};

class RefusedLevel : public ::testing::TestWithParam<BadLevel> {};

// The error keeps file and fault apart, and message() puts the file name and a colon in front. The
// file is only the label passed to readLevel, since no such file exists here.
TEST_P(RefusedLevel, GivesAnErrorNamingTheFileAndTheFault) {
    const Result<LevelSaveData> read = readLevel(GetParam().text, "Level12.json");
    ASSERT_FALSE(read);
    EXPECT_EQ(read.error().file, "Level12.json");
    EXPECT_THAT(read.error().fault, HasSubstr(GetParam().fault));
    EXPECT_THAT(read.error().message(), HasSubstr("Level12.json: "));
}

// Brackets are balanced, nested(2) being [[]], so nothing but the depth can make the text
// unacceptable. TooDeep puts 200 of them under an unknown key, which shows that the depth limit
// holds even for content the reader would otherwise ignore.
std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// Fault paths use the JSON keys, joined by dots, with list indices from 0: in CarSizeOutside the
// empty first car is fine, so the fault lies at CarInfo[1]. Several enumeration cases use the
// first value past the end, such as 11 after Black's 10 or 3 after the last CarSize, to catch a
// bound that is off by one. 1e300 is a valid double but exceeds the float maximum of about 3.4e38,
// so it is refused instead of becoming infinity.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedLevel,
    ::testing::Values(
        BadLevel{"NotJson", R"({"LevelData": {"CarInfo": [)", "not valid JSON"},
        BadLevel{"Empty", "", "not valid JSON"},
        BadLevel{"TooDeep", R"({"LevelData": {"Extra": )" + nested(200) + "}}", "not valid JSON"},
        BadLevel{"RootNotObject", "[1, 2]", "must hold one JSON object"},
        BadLevel{"LevelDataNotObject", R"({"LevelData": 5})", "LevelData: must be an object"},
        BadLevel{"GuestColourOutside", R"({"LevelData": {"GuestColor": [1, 11]}})",
                 "LevelData.GuestColor[1]: 11 is outside ObjectColor"},
        BadLevel{"NegativeColour", R"({"LevelData": {"CarInfo": [{"carColor": -1}]}})",
                 "LevelData.CarInfo[0].carColor: -1 is outside ObjectColor"},
        BadLevel{"CarSizeOutside", R"({"LevelData": {"CarInfo": [{}, {"carSize": 3}]}})",
                 "LevelData.CarInfo[1].carSize: 3 is outside CarSize (0 to 2)"},
        BadLevel{"HeadingOutside", R"({"LevelData": {"CarInfo": [{"carDirection": 8}]}})",
                 "LevelData.CarInfo[0].carDirection: 8 is outside Directions"},
        BadLevel{"AreaOutside", R"({"LevelData": {"CarInfo": [{"carArea": 3}]}})",
                 "carArea: 3 is outside CarArea"},
        BadLevel{"ConeTypeOutside", R"({"LevelData": {"ConeInfo": [{"coneType": 2}]}})",
                 "LevelData.ConeInfo[0].coneType: 2 is outside ConeType"},
        BadLevel{"QueuedCarOutside", R"({"LevelData": {"ConveyorBeltInfo": [{"cars": [{"carColor": 99}]}]}})",
                 "LevelData.ConveyorBeltInfo[0].cars[0].carColor: 99 is outside ObjectColor"},
        BadLevel{"GarageFacingDown", R"({"LevelData": {"GarageInfo": [{"direction": 1}, {"direction": 4}]}})",
                 "LevelData.GarageInfo[1].direction: no garage faces Down"},
        BadLevel{"GarageFacingDownRight", R"({"LevelData": {"GarageInfo": [{"direction": 5}]}})",
                 "no garage faces DownRight"},
        BadLevel{"EnumerationAsText", R"({"LevelData": {"GuestColor": ["Red"]}})", "must be an integer"},
        BadLevel{"ListNotArray", R"({"LevelData": {"CarInfo": {"carColor": 1}}})",
                 "CarInfo: must be an array"},
        BadLevel{"FractionalCount", R"({"LevelData": {"ParkingSpaceInit": 4.5}})",
                 "ParkingSpaceInit: must be a whole number"},
        BadLevel{"FloatTooLarge", R"({"LevelData": {"LevelScaleFactor": 1e300}})",
                 "LevelScaleFactor: 1e+300 is too large"},
        BadLevel{"NumberAsText", R"({"LevelData": {"LevelScaleFactor": "1"}})",
                 "LevelScaleFactor: must be a number"},
        BadLevel{"PositionNotObject", R"({"LevelData": {"ConeInfo": [{"conePosition": [1, 2, 0]}]}})",
                 "ConeInfo[0].conePosition: must be an object"},
        BadLevel{"FlagAsNumber", R"({"LevelData": {"ConeInfo": [{"hasLuckyItem": 1}]}})",
                 "hasLuckyItem: must be true or false"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(LevelFile, ReadsFromDiskAndNamesAMissingOrUnreadableFile) {
    kerb::platform::testing::TempFolder folder;
    kerb::platform::PosixFileSystem disk;
    kerb::platform::testing::writeText(folder / "Level1.json", writeLevel(fullLevel()));

    const Result<LevelSaveData> read = readLevelFile(disk, folder / "Level1.json");
    ASSERT_TRUE(read) << read.error().message();
    EXPECT_EQ(*read, fullLevel());

    const Result<LevelSaveData> missing = readLevelFile(disk, folder / "Level2.json");
    ASSERT_FALSE(missing);
    // The error carries the full path as it was passed in, not just the file name.
    EXPECT_EQ(missing.error().file, (folder / "Level2.json").string());
    EXPECT_EQ(missing.error().fault, "no such file");

    // The wrapper fails the first read although Level1.json exists and was read above, so this
    // fault must differ from the one for a missing file.
    kerb::platform::FaultyFileSystem faulty(disk);
    faulty.failNth(kerb::platform::FileOp::Read, 1);
    const Result<LevelSaveData> unreadable = readLevelFile(faulty, folder / "Level1.json");
    ASSERT_FALSE(unreadable);
    EXPECT_EQ(unreadable.error().file, (folder / "Level1.json").string());
    EXPECT_THAT(unreadable.error().fault, HasSubstr("cannot be read"));

    // This file reads without trouble but holds a bad colour, so the path has to reach the
    // parser's error as well as the disk errors.
    kerb::platform::testing::writeText(folder / "Level3.json", R"({"LevelData": {"GuestColor": [12]}})");
    const Result<LevelSaveData> bad = readLevelFile(disk, folder / "Level3.json");
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().file, (folder / "Level3.json").string());
}

} // namespace
} // namespace Game::Gameplay::Scripts
