// The race as a player meets it, on a virtual clock: its start at displayed level 15 with the pop-up
// opening by itself, thirty wins to the finish with tickets on the way, the result and its gift box paid
// exactly once (also across a restart), the out-of-time end, and the race button's life.
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "game/liveops/popup_reward.hpp"
#include "game/liveops/race_popup.hpp"
#include "game/liveops/ticket_event.hpp"
#include "race_run.hpp"

namespace Game::LiveOps::testing {
namespace {

using kerb::data::MyGameSave;
using kerb::data::Profile;

class RaceTest : public ::testing::Test {
  protected:
    platform::testing::TempFolder folder;

    // A run whose player stands at the displayed level.
    std::unique_ptr<RaceRun> start(std::int32_t levelDisplay, std::int64_t nowMillis = startMillis) {
        auto run = std::make_unique<RaceRun>(folder.path(), nowMillis);
        Profile::LevelDisplay(levelDisplay);
        run->loadPlay();
        return run;
    }
    static PopupRaceLiveOps& popup(RaceRun& run) { return *run.world->findFirst<PopupRaceLiveOps>(); }
    static PopupReward& giftBox(RaceRun& run) { return *run.world->findFirst<PopupReward>(); }
    static RaceLiveOpsData saved() {
        return RaceLiveOpsData::FromJson(MyGameSave::Load<std::string>(RaceLiveOps::saveKey)).value();
    }
    // Wins a level and plays the next one as the game does: the scene is loaded again.
    static void winAndReload(RaceRun& run) {
        run.win();
        run.loadPlay();
    }
};

TEST_F(RaceTest, BelowTheStartLevelNothingStarts) {
    auto run = start(14);
    run->run(1);
    EXPECT_FALSE(MyGameSave::HasKey(RaceLiveOps::saveKey));
    EXPECT_FALSE(run->shown("race"));
    EXPECT_FALSE(popup(*run).isShowed);
    EXPECT_FALSE(run->win());
    EXPECT_EQ(run->recorded.count("race_liveops_start"), 0);
}

TEST_F(RaceTest, ARaceStartsAtLevel15WithFourNamedRacersAndThePlayerAndOpensItsPopup) {
    auto run = start(15);
    ASSERT_TRUE(MyGameSave::HasKey(RaceLiveOps::saveKey));
    const RaceLiveOpsData data = saved();
    ASSERT_EQ(data.RacePlayerDatas.size(), 5U);
    std::set<std::string> names;
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FALSE(data.RacePlayerDatas[i].IsReal);
        names.insert(data.RacePlayerDatas[i].Name.value_or(""));
    }
    EXPECT_EQ(names.size(), 4U);
    EXPECT_FALSE(names.contains(""));
    EXPECT_TRUE(data.RacePlayerDatas[4].IsReal);
    for (const RacePlayerData& r : data.RacePlayerDatas) {
        EXPECT_EQ(r.LevelPassed, 0);
        EXPECT_EQ(r.Order, RacePlayerData::NotMoved);
    }
    EXPECT_EQ(data.StartTime, startMillis / 1000);
    EXPECT_EQ(run->recorded.count("race_liveops_start {\"level\":15}"), 1);
    EXPECT_EQ(run->recorded.typedCount("LiveOps_Start"), 1);

    // The button shows with the time left; the pop-up opened by itself and paused the level.
    EXPECT_TRUE(run->shown("race"));
    EXPECT_EQ(run->textOf("race/Time/Text"), "<size='50'>1</size>d<size='50'>23</size>h");
    EXPECT_TRUE(popup(*run).isShowed);
    EXPECT_EQ(run->level()->CurrentPhase(), GamePhase::Pause);
    EXPECT_EQ(run->world->time().timeScale, 0);
    EXPECT_EQ(run->textOf("RacePopup/Window/Row5/Name"), "You");

    // A second load at a higher level does not start another race.
    run->loadPlay();
    Profile::LevelDisplay(20);
    run->loadPlay();
    EXPECT_EQ(saved().StartTime, data.StartTime);
    EXPECT_EQ(run->recorded.count("race_liveops_start"), 1);
}

TEST_F(RaceTest, ThirtyWinsFinishTheRaceAndItsResultIsPaidOnceAlsoAcrossARestart) {
    std::int32_t coinsBefore = 0;
    std::int32_t place = -1;
    {
        auto run = start(15);
        run->tap("RacePopup/Window/close");
        EXPECT_FALSE(popup(*run).isShowed);
        EXPECT_EQ(run->level()->CurrentPhase(), GamePhase::Play);
        for (int won = 1; won < 30; ++won) {
            ASSERT_TRUE(run->win()) << won;
            EXPECT_TRUE(TicketEvent::hasTicket());
            run->loadPlay();
            EXPECT_EQ(saved().Player()->LevelPassed, won);
            run->run(1); // the button's ticket lands, ten minutes of levels pass on the clock
            run->jump(600);
        }
        EXPECT_EQ(run->recorded.typedCount("LiveOps_Milestone"), 29);

        // The thirtieth win completes the race: no ticket, the flag is up, the countdown stops.
        EXPECT_TRUE(run->win());
        EXPECT_FALSE(TicketEvent::hasTicket());
        EXPECT_TRUE(RaceLiveOps::LiveOpsCompleted());
        EXPECT_TRUE(saved().IsCompleted);
        EXPECT_EQ(run->recorded.count("race_liveops_complete"), 1);
        EXPECT_EQ(run->recorded.lastParameter("LiveOps_Finish", "passedMilestones"), 30);
        place = saved().PositionOfPlayer();
        EXPECT_EQ(run->recorded.lastParameter("LiveOps_Finish", "leaderboardPosition"), place + 1);
        coinsBefore = Profile::CoinAmount();
        // The player leaves before looking at the result.
    }
    {
        // After a restart the result opens by itself once play runs, and the race is over.
        RaceRun run(folder.path(), startMillis + 30LL * 600 * 1000);
        run.loadPlay();
        run.frames(4);
        EXPECT_FALSE(run.shown("race"));
        ASSERT_TRUE(popup(run).isShowed);
        EXPECT_TRUE(run.shown("RacePopup/Window/FinishRaceContainer"));
        EXPECT_FALSE(run.shown("RacePopup/Window/TimeContainer"));
        EXPECT_EQ(run.textOf("RacePopup/Window/FinishRaceContainer/Medal/RankingText"),
                  std::to_string(place + 1));
        if (place <= 2) {
            static const char* const ordinals[] = {"1st", "2nd", "3rd"};
            EXPECT_EQ(run.textOf("RacePopup/Window/FinishRaceContainer/DescriptionWin"),
                      std::string("You finished ") + ordinals[place] + "!");
            // Only the claim leads on: the close button is gone and the backdrop no longer closes.
            EXPECT_FALSE(run.shown("RacePopup/Window/close"));
            run.tapPixel({540, 1880});
            EXPECT_TRUE(popup(run).isShowed);
            run.tap("RacePopup/Window/claim");
        } else {
            EXPECT_TRUE(run.shown("RacePopup/Window/FinishRaceContainer/DescriptionLose"));
            EXPECT_FALSE(run.shown("RacePopup/Window/claim"));
            run.tapPixel({540, 1880});
        }
        EXPECT_FALSE(popup(run).isShowed);
        // A prize keeps the result due until it is paid.
        EXPECT_EQ(RaceLiveOps::LiveOpsCompleted(), place <= 2);
        const int loadsBefore = run.loads;
        std::int32_t prize = 0;
        if (place <= 2) {
            const RaceLiveOpsReward& reward = *run.race().RewardOfPlace(place);
            prize = reward.reward;
            ASSERT_TRUE(giftBox(run).IsShown());
            EXPECT_EQ(run.textOf("RaceGiftBox/Window/Reward/Amount"), std::to_string(reward.reward));
            EXPECT_FALSE(run.shown("RaceGiftBox/Window/claim"));
            run.run(2.1);
            ASSERT_TRUE(run.shown("RaceGiftBox/Window/claim"));
            run.tap("RaceGiftBox/Window/claim");
            run.tap("RaceGiftBox/Window/claim");
        }
        run.run(0.5);
        EXPECT_EQ(Profile::CoinAmount(), coinsBefore + prize);
        EXPECT_FALSE(RaceLiveOps::LiveOpsCompleted());
        EXPECT_EQ(run.loads, loadsBefore + 1);
        EXPECT_EQ(run.world->time().timeScale, 1);
        run.play();
        run.run(1);
        EXPECT_FALSE(popup(run).isShowed);
    }
    {
        // Seen once, the result never comes back and pays nothing more.
        RaceRun run(folder.path(), startMillis + 40LL * 600 * 1000);
        const std::int32_t coins = Profile::CoinAmount();
        run.loadPlay();
        run.run(2);
        EXPECT_FALSE(popup(run).isShowed);
        EXPECT_FALSE(run.shown("race"));
        EXPECT_EQ(Profile::CoinAmount(), coins);
        EXPECT_FALSE(run.win());
        EXPECT_EQ(run.recorded.count("race_liveops_complete"), 0);
    }
}

TEST_F(RaceTest, WhenTheTimeRunsOutTheRaceEndsWithoutAResultAndSendsItsFinishOnce) {
    {
        auto run = start(15);
        run->tap("RacePopup/Window/close");
        winAndReload(*run);
        winAndReload(*run);
    }
    {
        // Ten seconds before the end the countdown reaches 0 during play with the pop-up open: it closes and
        // the button hides, but the finish waits for the next load.
        RaceRun run(folder.path(), startMillis + (2LL * 86400 - 10) * 1000);
        run.loadPlay();
        ASSERT_TRUE(run.shown("race"));
        run.tap("race");
        ASSERT_TRUE(popup(run).isShowed);
        run.run(11);
        EXPECT_FALSE(popup(run).isShowed);
        EXPECT_FALSE(run.shown("race"));
        EXPECT_EQ(run.level()->CurrentPhase(), GamePhase::Play);
        EXPECT_EQ(run.recorded.count("race_liveops_complete"), 0);
        EXPECT_FALSE(run.win());
        run.loadPlay();
        EXPECT_EQ(run.recorded.count("race_liveops_complete"), 1);
        EXPECT_EQ(run.recorded.lastParameter("LiveOps_Finish", "passedMilestones"), 2);
        EXPECT_EQ(run.preferences.getInt("FinishLiveOpsRace"), 1);
        run.loadPlay();
        EXPECT_EQ(run.recorded.count("race_liveops_complete"), 1);
        EXPECT_FALSE(run.shown("race"));
    }
    RaceRun again(folder.path(), startMillis + 3LL * 86400 * 1000);
    again.loadPlay();
    again.run(1);
    EXPECT_FALSE(again.shown("race"));
    EXPECT_FALSE(popup(again).isShowed);
    EXPECT_EQ(again.recorded.count("race_liveops_complete"), 0);
}

TEST_F(RaceTest, TheOutOfTimeFinishReportsThePlayersOwnStepsAndPlaceWhereverThePlayerIsStored) {
    // The record keeps the order of the last ranking, and won levels move racers past each other after it,
    // so the player may stand anywhere in the stored list when the time is found to be over.
    const struct Case {
        const char* what;
        std::vector<std::int32_t> steps; // in stored order
        std::size_t player;              // the player's index in that order
        std::int64_t place;              // 1 = first
    } cases[] = {{"stored first, ranked fourth", {3, 9, 7, 5, 1}, 0, 4},
                 {"stored last, ranked first", {2, 4, 1, 0, 8}, 4, 1},
                 {"stored in the middle, ranked last", {6, 5, 0, 4, 3}, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::testing::TempFolder own;
        RaceRun run(own.path());
        RaceLiveOpsData record{.StartTime = startMillis / 1000 - 3LL * 86400};
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            record.RacePlayerDatas.push_back(
                {.IsReal = i == c.player,
                 .Name =
                     i == c.player ? std::nullopt : std::optional<std::string>("Rival" + std::to_string(i)),
                 .LevelPassed = c.steps[i],
                 .Order = 0});
        MyGameSave::Save(RaceLiveOps::saveKey, record.ToJson(), true);
        Profile::LevelDisplay(20);
        run.loadPlay();
        ASSERT_EQ(run.recorded.typedCount("LiveOps_Finish"), 1);
        EXPECT_EQ(run.recorded.lastParameter("LiveOps_Finish", "passedMilestones"), c.steps[c.player]);
        EXPECT_EQ(run.recorded.lastParameter("LiveOps_Finish", "leaderboardPosition"), c.place);
    }
}

TEST_F(RaceTest, ADeviceClockSetBackBeforeTheStartCountsAsOutOfTime) {
    start(15).reset();
    RaceRun earlier(folder.path(), startMillis - 3600 * 1000);
    earlier.loadPlay();
    EXPECT_FALSE(earlier.shown("race"));
    EXPECT_EQ(earlier.recorded.count("race_liveops_complete"), 1);
}

TEST_F(RaceTest, AnUnreadableRecordLeavesTheRaceInactive) {
    for (const char* text : {"", "not json", R"({"StartTime":1,"RacePlayerDatas":[],"IsCompleted":false})"}) {
        {
            RaceRun run(folder.path());
            MyGameSave::Save(RaceLiveOps::saveKey, std::string(text), true);
            Profile::LevelDisplay(20);
            run.loadPlay();
            run.run(1);
            EXPECT_FALSE(run.shown("race")) << text;
            EXPECT_FALSE(popup(run).isShowed) << text;
            EXPECT_FALSE(run.win()) << text;
            EXPECT_EQ(run.recorded.count("race_liveops_start"), 0) << text;
            EXPECT_EQ(MyGameSave::Load<std::string>(RaceLiveOps::saveKey), text);
        }
    }
}

TEST_F(RaceTest, AWonLevelShowsItsTicketOnTheButtonHalfASecondAfterTheButtonAppearsAndOnlyOnce) {
    auto run = start(15);
    run->tap("RacePopup/Window/close");
    run->win();
    run->loadPlay();
    EXPECT_FALSE(TicketEvent::hasTicket());
    EXPECT_FALSE(run->shown("race/Ticket"));
    run->run(0.5);
    EXPECT_TRUE(run->shown("race/Ticket"));
    // It lands and goes, with the button's bounce.
    run->run(1);
    EXPECT_FALSE(run->shown("race/Ticket"));
    run->loadPlay();
    run->run(1);
    EXPECT_FALSE(run->shown("race/Ticket"));
}

} // namespace
} // namespace Game::LiveOps::testing
