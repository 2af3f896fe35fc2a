// The analytics of each level: the feature list, the attempt counter over losses, wins and the next level,
// a resumed level that keeps its starting totals, what a loss and a revive count as used, and the exact
// order of the short JSON event, the profile attribute and the mission event at a start.
#include "ads_analytics_run.hpp"
#include "services/level_analytics.hpp"

#include <gtest/gtest.h>

namespace kerb::services {
namespace {

using data::Profile;
using platform::Json;
using testing::AdsAnalyticsRun;
using testing::adsSettings;

// A level with two garages holding 3 cars, one belt holding 2, 9 cars on the map, 40 guests, 5 open spaces
// and 4 colours.
LevelFigures startingLevel() {
    return {.garages = 2,
            .conveyors = 1,
            .cones = 0,
            .hasMysteryCars = false,
            .carsQueuedInGarages = 3,
            .carsQueuedOnConveyors = 2,
            .levelCars = 9,
            .carsInGame = 9,
            .guestsWaiting = 40,
            .parkingSpaceInit = 5,
            .totalColors = 4};
}

// The fixture plays one level of one player: LevelAnalytics reads the player's numbers from
// Profile, which is reached through static calls, and the tests read back the lines that the run
// recorded.
class LevelAnalyticsTest : public ::testing::Test {
  protected:
    // The body runs after the members are built, so the run already exists when Profile is
    // written. LevelDisplay and Level differ on purpose of the checks: 12 must come out as
    // missionID and 9 as levelID, so swapping them would show.
    LevelAnalyticsTest() {
        Profile::LevelDisplay(12);
        Profile::Level(9);
        Profile::CoinAmount(250);
    }
    // The mission event's parameter of that name, from the last event of that name.
    int parameter(std::string_view event, std::string_view name) {
        // Kept in a named local so that the parameters looped over below stay alive for the whole
        // loop.
        const Json sent = run.lastEvent(event);
        for (const Json& p : sent["parameters"])
            if (p["name"] == name) return p["value"].get<int>();
        // An ASSERT macro cannot be used in a function that returns a value, so a missing
        // parameter is recorded as a failure and -1 is returned for the caller to go on with.
        ADD_FAILURE() << event << " has no " << name;
        return -1;
    }

    // The order of these members matters: the run is built from the folder and the file system,
    // and is destroyed before them.
    platform::testing::TempFolder folder;
    platform::PosixFileSystem fs;
    AdsAnalyticsRun run{folder.path(), fs, adsSettings()};
};

// Needs no fixture, since the text depends on the figures alone.
TEST(LevelFeatures, ListWhatTheLevelHasInAFixedOrder) {
    struct Case {
        LevelFigures level;
        std::string_view features;
    };
    // A count matters only as none or some: three cones still give a single "Cones". A level with
    // nothing special gives an empty text.
    const std::vector<Case> cases = {
        {{.garages = 1, .cones = 3}, "Basement, Cones"},
        {{.garages = 1, .conveyors = 2, .cones = 1, .hasMysteryCars = true},
         "Basement, ConveyorBelt, Cones, MysteryCars"},
        {{.hasMysteryCars = true}, "MysteryCars"},
        {{}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelAnalytics::GetFeatureInLevel(c.level), c.features);
    // The first feature gets no separator in front of it.
    EXPECT_EQ(LevelAnalytics::AppendFeature("", AeLevelFeature::Cones), "Cones");
}

TEST_F(LevelAnalyticsTest, AStartSendsItsJsonEventTheCurrentLevelAndTheMissionInThatOrder) {
    // Lines are indexed from this count, so whatever was recorded earlier does not shift the
    // checks.
    const std::size_t before = run.lineCount();
    LevelAnalytics::SendEventLevelStart(startingLevel());
    run.frames();
    const auto lines = run.lines();
    ASSERT_EQ(lines.size(), before + 4);
    EXPECT_EQ(lines[before]["name"], "LevelStart");
    // The dumped text also fixes the order of the keys: levelDisplay comes before level, as
    // written and not sorted by name.
    EXPECT_EQ(lines[before]["body"].dump(), R"({"levelDisplay":12,"level":9})");
    EXPECT_EQ(lines[before + 1]["attributes"].dump(), R"([{"name":"CurrentLevel","value":12.0}])");
    EXPECT_EQ(lines[before + 2]["kind"], "send");
    // totalBuses adds up all the cars of the level: 9 on the map, 3 in garages and 2 on the belt
    // make 14. The comma in "Basement, ConveyorBelt" belongs to the one value of featureInLevel
    // and does not start a new parameter.
    EXPECT_EQ(
        AdsAnalyticsRun::parameters(lines[before + 3]),
        "missionID:int=12, levelID:int=9, missionAttempt:int=1, totalBuses:int=14, totalCharacters:int=40, "
        "totalTiles:int=5, totalColors:int=4, coinBalance:int=250, featureInLevel:text=Basement, "
        "ConveyorBelt, "
        "timeSinceInstall:int=0");
}

TEST_F(LevelAnalyticsTest, AttemptsCountOnOverLossesAndStartAgainAfterAWin) {
    const LevelFigures level = startingLevel();
    std::vector<int> attempts;
    for (int i = 0; i < 2; ++i) {
        LevelAnalytics::SendEventLevelStart(level);
        // The record is read only after the frames have run.
        run.frames();
        attempts.push_back(parameter("missionStarted", "missionAttempt"));
        LevelAnalytics::SendEventLevelFailed(level);
    }
    LevelAnalytics::SendEventLevelStart(level);
    run.frames();
    attempts.push_back(parameter("missionStarted", "missionAttempt"));
    LevelAnalytics::SendEventLevelCompleted(level);
    run.frames();
    // The short JSON event is the line before the last one, because the win records one more line
    // after it.
    const Json win = run.lines()[run.lineCount() - 2];
    EXPECT_EQ(win["name"], "LevelWin");
    EXPECT_EQ(win["body"].dump(), R"({"levelDisplay":12,"level":9})")
        << "the same values as the level's start";
    Profile::LevelDisplay(13);
    LevelAnalytics::SendEventLevelStart(level);
    run.frames();
    attempts.push_back(parameter("missionStarted", "missionAttempt"));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(attempts, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(LevelAnalyticsTest, AResumedLevelSendsItsStartButKeepsItsFirstTotals) {
    LevelAnalytics::SendEventLevelStart(startingLevel());
    run.frames();
    LevelFigures resumed = startingLevel();
    resumed.resumed = true;
    // With 4 cars the total would be 4 + 3 + 2 = 9 and the guests 12, so the 14 and 40 checked
    // below can only be the first start's totals.
    resumed.levelCars = 4;
    resumed.guestsWaiting = 12;
    const std::size_t before = run.lineCount();
    LevelAnalytics::SendEventLevelStart(resumed);
    run.frames();
    const auto lines = run.lines();
    // One line fewer than a fresh start: the short event and the attribute with its send, but no
    // mission event.
    ASSERT_EQ(lines.size(), before + 3);
    EXPECT_EQ(lines[before]["name"], "LevelStart");
    EXPECT_EQ(lines[before + 1]["kind"], "profile");
    EXPECT_EQ(Counter(AeSaveKey::AeTotalBusInit), 14);
    EXPECT_EQ(Counter(AeSaveKey::AeTotalCharactersInit), 40);
    // The attempt rises with the start itself, resumed or not; no loss was sent here.
    EXPECT_EQ(Counter(AeSaveKey::AeMissionAttempt), 2);
}

TEST_F(LevelAnalyticsTest, ALossAndAReviveCountWhatHasLeftAndTheBoostersUsed) {
    LevelAnalytics::SendEventLevelStart(startingLevel());
    AddToCounter(AeSaveKey::AeBoosterSort);
    AddToCounter(AeSaveKey::AeTotalRVsWatched, 2);
    AddToCounter(AeSaveKey::AeRevive);
    // Later: one garage car and one belt car out, 5 cars on the map, 3 parked holding 7 guests, 20 waiting.
    LevelFigures now = startingLevel();
    // Cars used are the starting total less those still in the level, parked ones included: 14 -
    // (2 + 1 + 5 + 3) = 3. Guests used leave out those waiting and those sitting in parked cars:
    // 40 - 20 - 7 = 13.
    now.carsQueuedInGarages = 2;
    now.carsQueuedOnConveyors = 1;
    now.carsInGame = 5;
    now.carsInParking = 3;
    now.guestsOfParkedCars = 7;
    now.guestsWaiting = 20;
    LevelAnalytics::SendEventLevelRevive(now, AeReviveType::Rv);
    // Cleared first, so that the true checked below must come from sending the loss.
    Profile::FailLevel(false);
    LevelAnalytics::SendEventLevelFailed(now);
    run.frames();
    EXPECT_TRUE(Profile::FailLevel());
    // The counter was raised once by hand and both events report 1, so sending the revive event
    // does not raise it again.
    EXPECT_EQ(parameter("missionRevive", "reviveAttempt"), 1);
    EXPECT_EQ(parameter("missionRevive", "totalBuses_used"), 3);
    EXPECT_EQ(parameter("missionRevive", "totalCharacters_used"), 13);
    // parameter() reads whole numbers only, so this text is taken by its place: buttonClicked is
    // the eleventh parameter of missionRevive.
    EXPECT_EQ(run.lastEvent("missionRevive")["parameters"][10]["value"], "Rv");
    EXPECT_EQ(
        AdsAnalyticsRun::parameters(run.lastEvent("missionFailed")),
        "missionID:int=12, levelID:int=9, coinBalance:int=250, totalBuses_used:int=3, totalTiles_used:int=5, "
        "totalCharacters_used:int=13, booster_sort:int=1, booster_shuffle:int=0, booster_vipSlot:int=0, "
        "revive:int=1, totalRVs_watched:int=2, timeSinceInstall:int=0");
    const auto lines = run.lines();
    EXPECT_EQ(lines[lines.size() - 2]["name"], "LevelLose");

    // The next build of the level's cars starts the booster, revive and advertisement counters again.
    LevelAnalytics::ResetDataAnalytic();
    for (AeSaveKey key : {AeSaveKey::AeBoosterSort, AeSaveKey::AeRevive, AeSaveKey::AeTotalRVsWatched})
        EXPECT_EQ(Counter(key), 0) << memberName(key);
    // The attempt counter outlives the reset; otherwise a replay after a loss would count as a
    // first try.
    EXPECT_EQ(Counter(AeSaveKey::AeMissionAttempt), 1);
    EXPECT_EQ(run.run.preferences.getInt("AeTotalBusInit"), 14) << "counters live under their member names";
}

} // namespace
} // namespace kerb::services
