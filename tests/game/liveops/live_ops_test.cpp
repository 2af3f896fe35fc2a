// What the live events share: the countdown on real time with its ticks and single end, the play-time
// counter on scaled time, the start analytics resetting the finished flag first, and the events'
// configuration.
#include "game/liveops/live_ops_base.hpp"
#include "game/liveops/live_ops_config.hpp"
#include "game/liveops/simple_countdown.hpp"
#include "race_run.hpp"

namespace Game::LiveOps::testing {
namespace {

// Runs the shared event code inside a full RaceRun world and judges it by what it leaves behind:
// callback counts, stored preferences and recorded analytics. Each test gets a new folder and run,
// so stored values do not carry over. Frames are stepped by hand at a sixtieth of a second, which
// lets the timing checks be tight to a few frames.
class LiveOpsTest : public ::testing::Test {
  protected:
    // Must stay ahead of run: it is built first and destroyed last, and RaceRun's destructor still
    // saves the preferences into this folder.
    platform::testing::TempFolder folder;
    RaceRun run{folder.path()};
};

struct Counts {
    int ticks = 0;
    int ends = 0;
};
// The subscribed callbacks are plain functions without captures, so they reach the running test's
// Counts through this pointer; it has to be set before the first tick.
Counts* counts = nullptr;
void countTick() {
    ++counts->ticks;
}
void countEnd() {
    ++counts->ends;
}

TEST_F(LiveOpsTest, ACountdownTicksAboutOnceASecondOnRealTimeAndEndsOnceAtZero) {
    Counts seen;
    counts = &seen;
    SimpleCountdown& countdown = SimpleCountdown::Create(*run.world);
    EXPECT_EQ(countdown.object().name(), "raceCountdown");
    countdown.CountdownFloor.Subscribe(&countTick);
    countdown.CountdownComplete.Subscribe(&countEnd);
    countdown.StartCountdown(3.5F);
    // Game time stands still; the countdown does not.
    run.world->time().timeScale = 0;
    run.frames(1);
    EXPECT_EQ(seen.ticks, 1);
    // The next one a second later, give or take the frame that crosses it.
    run.run(1.0 - 2 * RaceRun::frameTime);
    EXPECT_EQ(seen.ticks, 1);
    run.frames(3);
    EXPECT_EQ(seen.ticks, 2);
    EXPECT_TRUE(countdown.IsCountdowning());
    // 62 frames are behind it; 132 more make 194, about 3.23 of the 3.5 seconds, so the end is
    // close but not reached.
    run.run(2.2);
    EXPECT_EQ(seen.ends, 0);
    int framesToEnd = 0;
    while (seen.ends == 0 && framesToEnd < 100) {
        run.frames(1);
        ++framesToEnd;
    }
    EXPECT_EQ(seen.ends, 1);
    // Ticks fall near 0, 1, 2 and 3 seconds; reaching zero at 3.5 adds none.
    EXPECT_EQ(seen.ticks, 4);
    EXPECT_FLOAT_EQ(countdown.CurrentTime(), 0);
    EXPECT_FALSE(countdown.IsCountdowning());
    run.run(3);
    EXPECT_EQ(seen.ends, 1);
    EXPECT_EQ(seen.ticks, 4);
    EXPECT_FLOAT_EQ(countdown.CurrentTime(), 0);
    counts = nullptr;
}

struct Counter final : LiveOpsBase<Counter> {
    static constexpr std::string_view ClassName = "Counter";
};

TEST_F(LiveOpsTest, ThePlayTimeCounterStoresFullFiveSecondStepsOfScaledPlayWhileActive) {
    Counter& counter = run.world->createObject("Counter").add<Counter>();
    // These six inactive seconds must not carry over: 6 + 12 would store 15, while the 12 active
    // ones alone store two full steps, 10.
    run.run(6);
    EXPECT_EQ(run.preferences.getInt("TimeToCompleteLiveOpsRace"), 0);
    counter.IsActive = true;
    run.run(12);
    EXPECT_EQ(run.preferences.getInt("TimeToCompleteLiveOpsRace"), 10);
    // Paused time is not counted.
    run.world->time().timeScale = 0;
    run.run(30);
    EXPECT_EQ(run.preferences.getInt("TimeToCompleteLiveOpsRace"), 10);
}

TEST_F(LiveOpsTest, TheStartResetsTheFinishedFlagBeforeSendingAnything) {
    Counter& counter = run.world->createObject("Counter").add<Counter>();
    counter.AnalyticsKeyLiveOpsStart = "race_liveops_start";
    counter.TotalMilestones = 30;
    kerb::data::Profile::LevelDisplay(15);
    run.preferences.setInt("FinishLiveOpsRace", 1);
    std::vector<int> flagWhenSent;
    // The flag is read while the event is being sent; read afterwards, it would be 0 even if the
    // reset came last.
    run.recorded.onJson = [&](std::string_view) {
        flagWhenSent.push_back(run.preferences.getInt("FinishLiveOpsRace"));
    };
    counter.SendEventLiveOpsStart();
    EXPECT_EQ(flagWhenSent, std::vector<int>{0});
    EXPECT_EQ(run.recorded.json, std::vector<std::string>{"race_liveops_start {\"level\":15}"});
    ASSERT_EQ(run.recorded.typed, std::vector<std::string>{"LiveOps_Start"});
    EXPECT_EQ(run.recorded.lastParameter("LiveOps_Start", "eventID"), 1);
    EXPECT_EQ(run.recorded.lastParameter("LiveOps_Start", "totalMilestones"), 30);
}

TEST_F(LiveOpsTest, TheConfigurationIsReadFromTheAssetsAndIsNoneWithoutItsFile) {
    const LiveOpsConfig* config = LiveOpsConfigManager::GetConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_GT(config->RescueLiveOpsTime, 0);

    platform::testing::TempFolder empty;
    RaceRun bare(empty.path());
    // The constructor of bare made its world the current one but gave it the source tree's assets,
    // so the level source is pointed at the empty folder.
    Gameplay::Scripts::LevelSource::Of(*bare.world) =
        Gameplay::Scripts::LevelSource::inAssets(bare.fs, empty.path());
    EXPECT_EQ(LiveOpsConfigManager::GetConfig(), nullptr);
}

} // namespace
} // namespace Game::LiveOps::testing
