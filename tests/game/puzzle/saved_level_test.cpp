// The saved level in progress as stored and read: its record round trip, damaged texts, the remote switch,
// the fit to the scene's spaces, and which snapshot the level choice resumes.
#include "game/level/level_json.hpp"
#include "game/puzzle/gameplay_fixture.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "platform/base64.hpp"
#include "platform/typed_store.hpp"

#include <gmock/gmock.h>

namespace Game::Gameplay::Scripts::testing {
namespace {

using kerb::platform::TypedStore;
using Status = ParkingSpaceStatus;

// Builds a level with a car, a garage with its own car and a cone, so that a round trip has to
// carry nested lists and enumerations as well as plain numbers. The guests are a parameter because
// tests tell the snapshot from a level file by them, and an empty list makes a snapshot that is
// not resumed.
LevelSaveData snapshotLevel(std::vector<ObjectColor> guests) {
    LevelSaveData level;
    level.LevelData.ParkingSpaceInit = 5;
    level.LevelData.LevelScaleFactor = 0.8F;
    level.LevelData.GuestList = std::move(guests);
    level.LevelData.CarList.push_back(
        {ObjectColor::Pink, CarSize::Medium6Slots, {1.5F, -2, 0}, Directions::Left});
    GarageInfo garage;
    garage.direction = Directions::TopRight;
    garage.cars.push_back({ObjectColor::Cyan, CarSize::Big10Slots});
    level.LevelData.GarageList.push_back(garage);
    level.LevelData.ConeList.push_back({{0, 1, 0}, ObjectColor::Red, ConeType::Cross, 2, true});
    return level;
}

// Builds the spaces that go with sceneSpaces(). The three parked cars agree with the statuses, so
// the result fits that scene until a test changes something.
ParkingSpaceData snapshotSpaces() {
    ParkingSpaceData spaces;
    // Statuses pair with the ordinary spaces by index, beginning at ParkingSpace2. Busy at 0 and 3
    // therefore means ParkingSpace2 and ParkingSpace5, the two ordinary spaces named by the cars
    // below.
    spaces.parkingSpaceStatusList = {Status::Busy,  Status::Empty, Status::Empty, Status::Busy,
                                     Status::Empty, Status::Lock,  Status::Lock};
    // The VIP space, ParkingSpace1, has a status of its own and is not counted in the list.
    spaces.vipParkingStatus = Status::Busy;
    // Each car names its space and ends with its guest count. The records are not in the order of
    // the spaces, so a car has to be matched by name and not by index.
    spaces.parkingCarDatas = {
        {{ObjectColor::Red, CarSize::Small4Slots, {-3.65F, 5.9F, 0}, Directions::Top}, "ParkingSpace2", 3},
        {{ObjectColor::Blue, CarSize::Medium6Slots, {-5.1F, 5.9F, 0}, Directions::Top}, "ParkingSpace1", 0},
        {{ObjectColor::Green, CarSize::Small4Slots, {0.7F, 5.9F, 0}, Directions::Top}, "ParkingSpace5", 1}};
    return spaces;
}

// Seven ordinary spaces, one for each saved status, and the VIP space apart from them. The order
// matters, since it decides which status belongs to which name.
SceneSpaces sceneSpaces() {
    return {{"ParkingSpace2", "ParkingSpace3", "ParkingSpace4", "ParkingSpace5", "ParkingSpace6",
             "ParkingSpace7", "ParkingSpace8"},
            "ParkingSpace1"};
}

class SavedLevelTest : public PuzzleTest {
  protected:
    SavedLevelTest() {
        writeLevels(9);
        Profile::MaxLevel(9);
        // Group 0 plays no dynamic variants, so the level files written above are the ones read.
        run->preferences.setInt(Gameplay::ConfigLevelTypeKey, 0);
    }
    // Stores a well-formed snapshot: each part is written as text and compressed by itself, then
    // handed to the overload below.
    void store(std::int32_t display, const LevelSaveData& level, const ParkingSpaceData& spaces) {
        store(display, TypedStore::compress(Scripts::writeLevel(level)),
              TypedStore::compress(SavedPlayingLevel::WriteParkingSpaceData(spaces)));
    }
    // Takes the two inner texts as they are, which lets a test put a damaged one into an otherwise
    // valid record.
    void store(std::int32_t display, std::string levelText, std::string spacesText) {
        PlayingLevelData record{display, std::move(levelText), std::move(spacesText)};
        run->preferences.setString(SavedPlayingLevel::Key, SavedPlayingLevel::Write(record));
    }
    // Looks at the stored preference, whereas HasSaveData() tells whether a snapshot is loaded.
    // The tests check both, because dropping a snapshot has to clear both.
    bool stored() const { return run->preferences.hasKey(SavedPlayingLevel::Key); }

    // The car park's spaces as the scene lays them out, for the fit to the scene.
    void carPark() {
        kerb::engine::Object& root = run->world.createObject("CarPark");
        // Kept inactive until the ordinary spaces are listed and the VIP space is set, so that the
        // car park does not become active half built.
        root.setActive(false);
        auto& lot = root.add<ParkingLotManager>();
        // Added in the order of sceneSpaces(), which keeps index i of the lot in step with index i
        // of the saved statuses.
        for (const std::string& name : sceneSpaces().ordinary)
            lot.parkingSpaces.push_back(
                run->world.createObject(name, &root).add<ParkingSpace>().handle<ParkingSpace>());
        lot.vipParkingSpace =
            run->world.createObject("ParkingSpace1", &root).add<ParkingSpace>().handle<ParkingSpace>();
        root.setActive(true);
    }
};

TEST_F(SavedLevelTest, AStoredSnapshotReadsBackWhole) {
    const LevelSaveData level = snapshotLevel({ObjectColor::Red, ObjectColor::Blue});
    store(7, level, snapshotSpaces());
    // Reads the preference and fills the loaded snapshot that the getters below return; storing
    // alone does not do this.
    SavedPlayingLevel::LoadSavedPlayingLevel();
    ASSERT_TRUE(SavedPlayingLevel::HasSaveData());
    EXPECT_EQ(SavedPlayingLevel::levelDisplay(), 7);
    EXPECT_EQ(*SavedPlayingLevel::levelSaveData(), level);
    EXPECT_EQ(*SavedPlayingLevel::parkingSpaceData(), snapshotSpaces());

    // The record's form: compact JSON, fields in their order, the inner texts Base64 of GZip.
    const std::string text = run->preferences.getString(SavedPlayingLevel::Key);
    // Searching backwards from position 0 can match at the very start only, so this is a test of
    // how the text begins.
    EXPECT_EQ(text.rfind(R"({"levelDisplay":7,"levelSaveData":")", 0), 0U) << text;
    const auto record = kerb::platform::parseJsonBounded(text);
    ASSERT_TRUE(record);
    // Undoes Base64 and GZip in one call and gives an empty result on failure, hence the assertion
    // before the text is used.
    const auto spaces = TypedStore::decompress((*record)["parkingSpaceData"].get<std::string>());
    ASSERT_TRUE(spaces);
    EXPECT_NE(spaces->find("\"parkingSpaceStatusList\""), std::string::npos);
    // The inner text has a space after the colon, unlike the compact record around it.
    EXPECT_NE(spaces->find("\"guestCount\": 3"), std::string::npos);
}

TEST_F(SavedLevelTest, ADamagedOrEmptySnapshotIsDeletedWhenRead) {
    // One sound text for each half, so that a damaged case fails because of the other half alone.
    const std::string goodLevel =
        TypedStore::compress(Scripts::writeLevel(snapshotLevel({ObjectColor::Red})));
    const std::string goodSpaces =
        TypedStore::compress(SavedPlayingLevel::WriteParkingSpaceData(snapshotSpaces()));
    // Each entry writes its own bad record when called. The faults go from the outside in: the
    // record's JSON, its field types, Base64, GZip, the inner JSON, and last the values
    // themselves.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"not JSON", [&] { run->preferences.setString(SavedPlayingLevel::Key, "{\"levelDisplay\":"); }},
        {"a display of the wrong kind",
         [&] {
             // Valid JSON, but the level number is a string and not a number.
             run->preferences.setString(SavedPlayingLevel::Key,
                                        R"({"levelDisplay":"7","levelSaveData":"","parkingSpaceData":""})");
         }},
        {"not Base64", [&] { store(7, "%%%", goodSpaces); }},
        {"not GZip", [&] { store(7, kerb::platform::base64Encode(std::string_view("plain")), goodSpaces); }},
        {"a level that is not JSON", [&] { store(7, TypedStore::compress("{"), goodSpaces); }},
        {"a status outside its enumeration",
         [&] { store(7, goodLevel, TypedStore::compress(R"({"parkingSpaceStatusList": [1, 3]})")); }},
        {"no guests left", [&] { store(7, snapshotLevel({}), snapshotSpaces()); }},
    };
    for (const auto& [name, write] : cases) {
        write();
        // Loading is what finds the damage. It must leave nothing loaded and also remove the key,
        // so the same bad record is not met again on the next start.
        SavedPlayingLevel::LoadSavedPlayingLevel();
        EXPECT_FALSE(SavedPlayingLevel::HasSaveData()) << name;
        EXPECT_FALSE(stored()) << name;
    }
    // Blank text is no snapshot, and is left alone.
    run->preferences.setString(SavedPlayingLevel::Key, "  ");
    // Two spaces are not treated as a damaged record: nothing is loaded from them.
    SavedPlayingLevel::LoadSavedPlayingLevel();
    EXPECT_FALSE(SavedPlayingLevel::HasSaveData());
}

TEST_F(SavedLevelTest, SavingIsOnOnlyWhenTheRemoteSwitchIsOneOnceTheFetchHasEnded) {
    // Until the fetch has ended the answer is no, whatever the switch may turn out to be.
    run->remote->fetched = false;
    EXPECT_FALSE(SavedPlayingLevel::CheckIfEnableSave());
    run->remote->fetched = true;
    // The value has to be one; 2 does not count as switched on although it is not zero.
    run->remote->values["EnableSavePlayingLevel"] = "2";
    EXPECT_FALSE(SavedPlayingLevel::CheckIfEnableSave());
    // Read once: a later change of the value is not seen in this run.
    run->remote->values["EnableSavePlayingLevel"] = "1";
    EXPECT_FALSE(SavedPlayingLevel::CheckIfEnableSave());
    // The remembered answer lasts for one run, so the next run reads the switch again and finds it
    // on.
    restart();
    EXPECT_TRUE(SavedPlayingLevel::CheckIfEnableSave());
}

TEST_F(SavedLevelTest, ASnapshotFitsAScenePuttingEveryCarInADistinctOpenSpace) {
    // The unchanged pair has to fit first; otherwise the misfits below could fail for a reason
    // they all share.
    store(7, snapshotLevel({ObjectColor::Red}), snapshotSpaces());
    SavedPlayingLevel::LoadSavedPlayingLevel();
    EXPECT_TRUE(SavedPlayingLevel::FitsScene(sceneSpaces()));

    // A case may change the snapshot, the scene or both, so its function receives the two
    // together.
    struct Case {
        const char* why;
        std::function<void(ParkingSpaceData&, SceneSpaces&)> change;
    };
    // Each case breaks one rule. Dropping a status leaves six for seven spaces, giving the third
    // car ParkingSpace2 puts it where the first car stands, and setting status 0 to Empty
    // contradicts the car saved in that space.
    const std::vector<Case> misfits = {
        {"one space more in the scene", [](auto&, SceneSpaces& s) { s.ordinary.push_back("ParkingSpace9"); }},
        {"one status fewer", [](ParkingSpaceData& d, auto&) { d.parkingSpaceStatusList.pop_back(); }},
        {"a space the scene lacks",
         [](ParkingSpaceData& d, auto&) { d.parkingCarDatas[0].parkingSpaceName = "Bay"; }},
        {"two cars in one space",
         [](ParkingSpaceData& d, auto&) { d.parkingCarDatas[2].parkingSpaceName = "ParkingSpace2"; }},
        {"a car in a space saved free",
         [](ParkingSpaceData& d, auto&) { d.parkingSpaceStatusList[0] = Status::Empty; }},
        {"a car in a closed VIP space",
         [](ParkingSpaceData& d, auto&) { d.vipParkingStatus = Status::Lock; }},
        {"a scene without a VIP space", [](auto&, SceneSpaces& s) { s.vip.clear(); }},
    };
    for (const Case& c : misfits) {
        // Fresh copies in each round, so that one case's change does not carry over into the next.
        ParkingSpaceData spaces = snapshotSpaces();
        SceneSpaces scene = sceneSpaces();
        c.change(spaces, scene);
        store(7, snapshotLevel({ObjectColor::Red}), spaces);
        // The check compares the loaded snapshot with the scene it is given, so the changed spaces
        // have to be stored and loaded before it.
        SavedPlayingLevel::LoadSavedPlayingLevel();
        EXPECT_FALSE(SavedPlayingLevel::FitsScene(scene)) << c.why;
    }
}

TEST_F(SavedLevelTest, TheSnapshotOfTheDisplayedLevelIsResumedWithItsOwnColours) {
    // A completed game would remap a level read from its file; a snapshot's colours are already remapped.
    Profile::GameCompleted(true);
    // The highest level passed equals the level count, so the finished game has no new level to go
    // on with.
    Profile::HighestPassLevel(9);
    Profile::LevelDisplay(7);
    // The displayed number is 7 while the level file would be 5. The snapshot is matched by the
    // displayed number, so it is resumed all the same.
    Profile::Level(5);
    store(7, snapshotLevel({ObjectColor::Yellow, ObjectColor::Yellow, ObjectColor::Pink}), snapshotSpaces());
    // The spaces have to exist before the gameplay is made, because the level choice checks there
    // whether the snapshot fits them.
    carPark();
    Gameplay& g = run->makeGameplay();
    EXPECT_EQ(g.CurrentSaveData(),
              snapshotLevel({ObjectColor::Yellow, ObjectColor::Yellow, ObjectColor::Pink}));
    EXPECT_THAT(g.guest, ::testing::ElementsAre(ObjectColor::Yellow, ObjectColor::Yellow, ObjectColor::Pink));
    // Pink comes back as Pink, which shows that no second permutation is laid over the resumed
    // colours.
    EXPECT_EQ(g.GetColorAfterShuffle(ObjectColor::Pink), ObjectColor::Pink);
    EXPECT_FLOAT_EQ(g.LevelScaleFactor(), 0.8F);
    // Resuming does not use the snapshot up; the record stays stored.
    EXPECT_TRUE(stored());
}

TEST_F(SavedLevelTest, ASnapshotOfAnotherLevelOrThatDoesNotFitTheSceneIsDroppedAndTheFileRead) {
    // The first pass stores level 7 while 8 is displayed. The second stores level 8 itself but
    // with six statuses for seven spaces.
    for (const bool otherLevel : {true, false}) {
        Profile::LevelDisplay(8);
        Profile::Level(5);
        ParkingSpaceData spaces = snapshotSpaces();
        if (!otherLevel) spaces.parkingSpaceStatusList.pop_back();
        store(otherLevel ? 7 : 8, snapshotLevel({ObjectColor::Yellow}), spaces);
        carPark();
        Gameplay& g = run->makeGameplay();
        // Level 5's file holds a guest of colour 5 mod 10 + 1 = 6, so this value shows that the
        // file was read and not the snapshot with its Yellow guest.
        EXPECT_EQ(g.CurrentSaveData().LevelData.GuestList.front(), static_cast<ObjectColor>(6)) << otherLevel;
        EXPECT_FALSE(SavedPlayingLevel::HasSaveData());
        EXPECT_FALSE(stored());
        // The next pass needs a new world, since both passes create a car park and a gameplay.
        restart();
    }
}

TEST_F(SavedLevelTest, WithSavingSwitchedOffTheLevelChoiceDeletesAnOldSnapshot) {
    // The snapshot below has the displayed number and fits the car park, so the switch is the one
    // thing that can rule it out.
    run->remote->values["EnableSavePlayingLevel"] = "0";
    Profile::LevelDisplay(7);
    store(7, snapshotLevel({ObjectColor::Yellow}), snapshotSpaces());
    carPark();
    // Making the gameplay runs the level choice, and the deletion happens there; the returned
    // object is not needed.
    run->makeGameplay();
    EXPECT_FALSE(SavedPlayingLevel::HasSaveData());
    EXPECT_FALSE(stored());
}

TEST_F(SavedLevelTest, NothingIsWrittenOnTheFirstLevelOrWithSavingOff) {
    // Each row is the displayed level, the switch and whether a record is expected. Rows one and
    // two each fail one condition, and the last one meets both.
    for (const auto& [display, saving, written] :
         std::vector<std::tuple<int, const char*, bool>>{{1, "1", false}, {4, "0", false}, {4, "1", true}}) {
        restart();
        run->remote->values["EnableSavePlayingLevel"] = saving;
        Profile::LevelDisplay(display);
        carPark();
        const Gameplay& g = run->makeGameplay();
        // Called directly after the level is set up, so the guests written are the level's full
        // list.
        SavedPlayingLevel::SavePlayingLevel();
        ASSERT_EQ(stored(), written) << display << " " << saving;
        // The rows that write nothing have no record to read back.
        if (!written) continue;
        // What was written reads back: the level's guests and one status per ordinary space.
        SavedPlayingLevel::LoadSavedPlayingLevel();
        // The single row that gets this far displays level 4.
        EXPECT_EQ(SavedPlayingLevel::levelDisplay(), 4);
        EXPECT_EQ(SavedPlayingLevel::levelSaveData()->LevelData.GuestList, g.guest);
        // Seven ordinary spaces give seven statuses; the VIP space is saved apart and does not add
        // an eighth.
        EXPECT_EQ(SavedPlayingLevel::parkingSpaceData()->parkingSpaceStatusList.size(), 7U);
    }
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
