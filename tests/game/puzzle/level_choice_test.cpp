// Which level the level in play reads and how: the tutorial mark, a completed game's new levels and loop,
// the remote skip list with its remembered replacements, the dynamic variants, files that cannot be
// played; and the colour lists with the replay remap of a completed game.
#include "framework/log_capture.hpp"
#include "game/puzzle/gameplay_fixture.hpp"

#include <gmock/gmock.h>

namespace Game::Gameplay::Scripts::testing {
namespace {

using kerb::platform::Json;

// Level n's file holds one guest of colour n mod 10 + 1, so the level read shows in the guest list.
ObjectColor markOf(int level) {
    return static_cast<ObjectColor>(level % 10 + 1);
}

class LevelChoiceTest : public PuzzleTest {
  protected:
    LevelChoiceTest() {
        writeLevels(12);
        Profile::MaxLevel(12);
        // The first group has no dynamic variants to stand in for levels 2 and 3.
        setGroup(0);
    }
    // The level the next level in play reads, by its mark.
    int levelRead() {
        if (Gameplay::HasInstance()) Gameplay::Instance()->object().destroy();
        run->frames();
        Gameplay& g = run->makeGameplay();
        const auto& guests = g.CurrentSaveData().LevelData.GuestList;
        for (int l = 1; l <= 12; ++l)
            if (!guests.empty() && guests.front() == markOf(l) && g.level == l) return l;
        return guests.empty() ? 0 : -1;
    }
    void setGroup(int group) { run->preferences.setInt(Gameplay::ConfigLevelTypeKey, group); }
    std::string replacement() { return run->preferences.getString(Gameplay::LevelReplaceKey); }
};

TEST_F(LevelChoiceTest, ThePlayerBeyondTheFirstLevelHasDoneTheTutorial) {
    struct Case {
        int level, display;
        bool completed;
    };
    for (const Case c : {Case{1, 1, false}, Case{2, 1, true}, Case{1, 2, true}, Case{5, 9, true}}) {
        restart();
        Profile::Level(c.level);
        Profile::LevelDisplay(c.display);
        levelRead();
        EXPECT_EQ(Profile::TutorialCompleted(), c.completed) << c.level << "/" << c.display;
    }
}

TEST_F(LevelChoiceTest, ACompletedGameWhoseLevelCountGrewGoesOnWithTheNewLevels) {
    Profile::GameCompleted(true);
    Profile::HighestPassLevel(10);
    Profile::LevelDisplay(25);
    Profile::Level(4);
    EXPECT_EQ(levelRead(), 11);
    EXPECT_FALSE(Profile::GameCompleted());
    EXPECT_EQ(Profile::Level(), 11);
}

TEST_F(LevelChoiceTest, TheTestToolsLoopPlaysItsLevelOnceInACompletedGame) {
    Profile::GameCompleted(true);
    Profile::HighestPassLevel(12);
    Profile::Level(6);
    LevelSource::Of(run->world).loopLevel = 9;
    EXPECT_EQ(levelRead(), 9);
    EXPECT_EQ(Profile::Level(), 9);
    EXPECT_EQ(LevelSource::Of(run->world).loopLevel, -1);
}

TEST_F(LevelChoiceTest, SkippedLevelsAreReplacedAndTheReplacementIsRemembered) {
    run->remote->values["errorLevels"] = "5, 7,x,-1";
    Profile::Level(5);
    const int first = levelRead();
    EXPECT_GE(first, 3);
    EXPECT_NE(first, 5);
    EXPECT_NE(first, 7);
    EXPECT_EQ(replacement(), "5_" + std::to_string(first));
    // The profile keeps the skipped number; only the file read changed.
    EXPECT_EQ(Profile::Level(), 5);

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(levelRead(), first);

    // Another skipped level draws anew and takes the remembered place.
    Profile::Level(7);
    const int second = levelRead();
    EXPECT_NE(second, 5);
    EXPECT_NE(second, 7);
    EXPECT_EQ(replacement(), "7_" + std::to_string(second));

    // A remembered replacement that is itself skipped now is drawn again.
    run->preferences.setString(Gameplay::LevelReplaceKey, "7_5");
    EXPECT_NE(levelRead(), 5);
}

TEST_F(LevelChoiceTest, AnUnreadableRememberedReplacementCountsAsAbsent) {
    for (const std::string text : {"", "  ", "garbage", "5_", "_9", "5-9", "5_9_1", "a_b"}) {
        run->preferences.setString(Gameplay::LevelReplaceKey, text);
        const Gameplay& g = run->makeGameplay();
        EXPECT_EQ(g.levelReplace(), (std::pair<std::int32_t, std::int32_t>{-1, -1})) << '"' << text << '"';
        g.object().destroy();
        run->frames();
    }
    run->preferences.setString(Gameplay::LevelReplaceKey, " 5_ 9");
    EXPECT_EQ(run->makeGameplay().levelReplace(), (std::pair<std::int32_t, std::int32_t>{5, 9}));
}

TEST_F(LevelChoiceTest, OnlyTheSecondGroupPlaysTheDynamicVariantsOfLevelsTwoAndThree) {
    writeLevel(2, levelText({10}, {10}), "LevelDynamic");
    writeLevel(3, levelText({10}, {10}), "LevelDynamic");
    struct Case {
        int group, level;
        const char* dynamicSwitch;
        bool dynamic;
    };
    for (const Case c : {Case{1, 2, "1", true}, Case{1, 3, "1", true}, Case{0, 2, "1", false},
                         Case{1, 4, "1", false}, Case{1, 2, "0", false}, Case{1, 2, "2", false}}) {
        setGroup(c.group);
        run->remote->values["EnableDynamicLevel"] = c.dynamicSwitch;
        Profile::Level(c.level);
        const int read = levelRead();
        if (c.dynamic)
            EXPECT_EQ(Gameplay::Instance()->CurrentSaveData().LevelData.GuestList.front(),
                      ObjectColor::Black);
        else
            EXPECT_EQ(read, c.level);
    }
}

TEST_F(LevelChoiceTest, ALevelThatCannotBePlayedIsLoggedOnceAndReplaced) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"", "no such file"},
        {"{ not json", "not valid JSON"},
        {R"({"LevelData": {"GuestColor": [1, 11]}})", "GuestColor[1]"},
        {R"({"LevelData": {"GarageInfo": [{"direction": 4}]}})", "GarageInfo[0]"},
    };
    for (const auto& [text, fault] : bad) {
        const auto file = folder / "assets" / "levels" / "Level" / "Level6.json";
        std::filesystem::remove(file);
        if (!text.empty()) kerb::platform::testing::writeText(file, text);
        Profile::Level(6);
        kerb::test::LogCapture log;
        const int read = levelRead();
        EXPECT_GE(read, 3) << fault;
        EXPECT_NE(read, 6) << fault;
        EXPECT_EQ(replacement(), "6_" + std::to_string(read));
        const std::string logged = log.text();
        EXPECT_NE(logged.find("Level6.json"), std::string::npos) << logged;
        EXPECT_NE(logged.find(fault), std::string::npos) << logged;
        EXPECT_EQ(logged.find("Level6.json"), logged.rfind("Level6.json")) << logged;
    }
}

TEST_F(LevelChoiceTest, WithNoReplacementLeftTheReadersDefaultsStay) {
    // Every candidate from 3 up is skipped, and level 2's file is missing.
    run->remote->values["errorLevels"] = "3,4,5,6,7,8,9,10,11,12";
    std::filesystem::remove(folder / "assets" / "levels" / "Level" / "Level2.json");
    setGroup(0);
    Profile::Level(2);
    EXPECT_EQ(levelRead(), 0);
    const auto& data = Gameplay::Instance()->CurrentSaveData().LevelData;
    EXPECT_EQ(data.ParkingSpaceInit, 4);
    EXPECT_TRUE(data.CarList.empty());

    // A skipped level with nothing to replace it is played as it is.
    Profile::Level(5);
    EXPECT_EQ(levelRead(), 5);
}

// --- colour lists -----------------------------------------------------------------------------------------

Json carOf(int color) {
    return {{"carColor", color}, {"carSize", 0}};
}

TEST_F(LevelChoiceTest, TheLevelsColoursAreItsCarsInOrderOfFirstAppearance) {
    writeLevel(1, Json{{"LevelData",
                        {{"GuestColor", {6, 2, 9}},
                         {"CarInfo", {carOf(6), carOf(2), carOf(6)}},
                         {"GarageInfo", {{{"direction", 0}, {"cars", {carOf(2), carOf(9)}}}}},
                         {"ConveyorBeltInfo", {{{"cars", {carOf(1), carOf(9)}}}}}}}}
                      .dump());
    Gameplay& g = run->makeGameplay();
    EXPECT_THAT(g.originColor, ::testing::ElementsAre(ObjectColor::Red, ObjectColor::Cyan, ObjectColor::Grey,
                                                      ObjectColor::Blue));
    EXPECT_THAT(g.guest, ::testing::ElementsAre(ObjectColor::Red, ObjectColor::Cyan, ObjectColor::Grey));
    EXPECT_EQ(g.totalColors, 3);
    // Outside a completed game nothing is remapped.
    EXPECT_EQ(g.GetColorAfterShuffle(ObjectColor::Red), ObjectColor::Red);
    EXPECT_EQ(g.GetOriginalColor(ObjectColor::Red), ObjectColor::Red);
}

TEST_F(LevelChoiceTest, ACompletedGameReplaysItsLevelsWithPermutedColours) {
    writeLevel(4, levelText({6, 6, 2, 6}, {6, 2}));
    Profile::GameCompleted(true);
    Profile::HighestPassLevel(12);
    Profile::Level(4);
    Gameplay& g = run->makeGameplay();
    ASSERT_THAT(g.originColor, ::testing::ElementsAre(ObjectColor::Red, ObjectColor::Cyan));
    const ObjectColor red = g.shuffleColor[0];
    const ObjectColor cyan = g.shuffleColor[1];
    EXPECT_THAT(g.guest, ::testing::ElementsAre(red, red, cyan, red));
    EXPECT_EQ(g.GetColorAfterShuffle(ObjectColor::Red), red);
    EXPECT_EQ(g.GetOriginalColor(red), ObjectColor::Red);
    EXPECT_EQ(g.GetOriginalColor(cyan), ObjectColor::Cyan);
    // A colour the level does not have passes unchanged.
    EXPECT_EQ(g.GetColorAfterShuffle(ObjectColor::Black), ObjectColor::Black);
    // The level's records keep the file's colours; copies carry the remap.
    EXPECT_EQ(g.cars[0].carColor, ObjectColor::Red);
}

TEST_F(LevelChoiceTest, AFailedLevelOfACompletedGameIsReplayedInTheSameColoursAndANewLevelInNewOnes) {
    writeLevel(4, levelText({1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5, 6, 7}));
    Profile::GameCompleted(true);
    Profile::HighestPassLevel(12);
    Profile::Level(4);
    const std::vector<ObjectColor> first = run->makeGameplay().guest;

    // A lost level replays with the same permutation.
    Gameplay::Instance()->SendEventLevelFailed();
    levelRead();
    EXPECT_EQ(Gameplay::Instance()->guest, first);

    // A won level clears the mark: the next level gets a new permutation.
    Gameplay::Instance()->ChangeState(GamePhase::Play);
    Gameplay::Instance()->ChangeState(GamePhase::Win);
    Profile::Level(4);
    levelRead();
    EXPECT_NE(Gameplay::Instance()->guest, first);
}

} // namespace
} // namespace Game::Gameplay::Scripts::testing
