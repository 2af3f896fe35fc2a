// The race's screens on a stored race: the event pop-up base (its type, the pause and Win), the open
// button's phase guard, the rows in ranking order with their markers driving on real time, the result for
// a podium place and for a place off it, and the gift box's delayed claim that pays once.
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "engine/ui/image.hpp"
#include "game/liveops/popup_reward.hpp"
#include "game/liveops/race_item.hpp"
#include "game/liveops/race_popup.hpp"
#include "game/liveops/scale_and_hide.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/ui/canvas_manager.hpp"
#include "race_run.hpp"

namespace Game::LiveOps::testing {
namespace {

using Gameplay::Scripts::GameEvents;
using kerb::data::MyGameSave;
using kerb::data::Profile;

RacePlayerData rival(std::string name, std::int32_t steps, std::int32_t order) {
    return {.IsReal = false, .Name = std::move(name), .LevelPassed = steps, .Order = order};
}
RacePlayerData you(std::int32_t steps, std::int32_t order) {
    return {.IsReal = true, .LevelPassed = steps, .Order = order};
}

class RaceScreensTest : public ::testing::Test {
  protected:
    platform::testing::TempFolder folder;
    RaceRun run{folder.path()};

    // A race stored as started an hour ago with these racers, completed or not, and the play scene.
    void stored(std::vector<RacePlayerData> racers, bool completed = false) {
        const RaceLiveOpsData data{.StartTime = startMillis / 1000 - 3600,
                                   .RacePlayerDatas = std::move(racers),
                                   .IsCompleted = completed};
        MyGameSave::Save(RaceLiveOps::saveKey, data.ToJson(), true);
        RaceLiveOps::LiveOpsCompleted(completed);
        Profile::LevelDisplay(30);
        run.loadPlay();
    }
    void running() {
        stored(
            {rival("Mia", 12, 0), rival("Leo", 40, 0), you(7, 0), rival("Ava", 7, 1), rival("Noah", 0, 100)});
    }
    PopupRaceLiveOps& popup() { return *run.world->findFirst<PopupRaceLiveOps>(); }
    PopupReward& giftBox() { return *run.world->findFirst<PopupReward>(); }
    GameEvents& hub() { return *GameEvents::Instance(); }
    Gameplay::Scripts::Gameplay& level() { return *run.level(); }
    [[nodiscard]] bool covered() {
        return Gameplay::Scripts::Ui::CanvasManager::Instance()->panel->activeSelf();
    }
    float markerX(int row) {
        return engine::findPartObject(run.part("RacePopup/Window/Row" + std::to_string(row)), "Car")
            .get<Vandrel::Node>()
            ->GetPositionX();
    }
};

TEST_F(RaceScreensTest, AnEventPopupAnswersOnlyItsOwnTypeAndPausesTheLevelUntilItCloses) {
    running();
    hub().OnShowPopup(PopupType::LiveOpsRescue);
    EXPECT_FALSE(popup().isShowed);
    EXPECT_EQ(level().CurrentPhase(), GamePhase::Play);
    EXPECT_EQ(run.world->time().timeScale, 1);

    hub().OnShowPopup(PopupType::LiveOpsRace);
    EXPECT_TRUE(popup().isShowed);
    EXPECT_EQ(level().CurrentPhase(), GamePhase::Pause);
    EXPECT_EQ(run.world->time().timeScale, 0);
    hub().OnHidePopup(PopupType::LiveOpsRescue);
    EXPECT_TRUE(popup().isShowed);
    hub().OnHidePopup(PopupType::LiveOpsRace);
    EXPECT_FALSE(popup().isShowed);
    EXPECT_EQ(level().CurrentPhase(), GamePhase::Play);
    EXPECT_EQ(run.world->time().timeScale, 1);
    // A second hide does not send the level back into the pause it left.
    hub().OnHidePopup(PopupType::LiveOpsRace);
    EXPECT_EQ(level().CurrentPhase(), GamePhase::Play);
}

TEST_F(RaceScreensTest, OverTheWinThePhaseStaysWinWhileTheTimeScaleStillStopsAndResumes) {
    running();
    level().ChangeState(GamePhase::Win);
    hub().OnShowPopup(PopupType::LiveOpsRace);
    EXPECT_TRUE(popup().isShowed);
    EXPECT_EQ(level().CurrentPhase(), GamePhase::Win);
    EXPECT_EQ(run.world->time().timeScale, 0);
    hub().OnHidePopup(PopupType::LiveOpsRace);
    EXPECT_EQ(level().CurrentPhase(), GamePhase::Win);
    EXPECT_EQ(run.world->time().timeScale, 1);
}

TEST_F(RaceScreensTest, TheRaceButtonOpensThePopupOnlyInPlay) {
    running();
    ASSERT_TRUE(run.shown("race"));
    level().ChangeState(GamePhase::Pause);
    run.tap("race");
    EXPECT_FALSE(popup().isShowed);
    level().ChangeState(GamePhase::Play);
    run.tap("race");
    EXPECT_TRUE(popup().isShowed);
}

TEST_F(RaceScreensTest, TheRowsListTheRacersInRankingOrderAndTheirMarkersDriveOnRealTime) {
    running();
    run.tap("race");
    ASSERT_TRUE(popup().isShowed);
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"Leo", "30/30"}, {"Mia", "12/30"}, {"You", "7/30"}, {"Ava", "7/30"}, {"Noah", "0/30"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string row = "RacePopup/Window/Row" + std::to_string(i + 1);
        EXPECT_EQ(run.textOf(row + "/Name"), rows[i].first) << i;
        EXPECT_EQ(run.textOf(row + "/Steps"), rows[i].second) << i;
        EXPECT_EQ(run.shown(row + "/Player"), rows[i].first == "You") << i;
        EXPECT_EQ(run.shown(row + "/Rival"), rows[i].first != "You") << i;
    }
    const RaceItem& first = *popup().raceItems[0];
    // Two frames into the drive, with game time stopped, the leader's marker is on its way.
    EXPECT_EQ(run.world->time().timeScale, 0);
    EXPECT_GT(markerX(1), first.trackStart);
    EXPECT_LT(markerX(1), first.trackStart + first.trackLength / 4);
    run.run(1.0);
    EXPECT_FLOAT_EQ(markerX(1), first.trackStart + first.trackLength);
    EXPECT_FLOAT_EQ(markerX(2), first.trackStart + first.trackLength * 12 / 30);
    EXPECT_FLOAT_EQ(markerX(5), first.trackStart);
    EXPECT_TRUE(run.textOf("RacePopup/Window/TimeContainer/Countdown").ends_with("</size>h"));
}

TEST_F(RaceScreensTest, APodiumResultClosesOnlyByItsClaimAndLeadsToItsGiftBoxWhichPaysOnce) {
    stored({you(30, 0), rival("Mia", 28, 0), rival("Leo", 21, 0), rival("Ava", 17, 0), rival("Noah", 9, 0)},
           true);
    run.frames(4);
    ASSERT_TRUE(popup().isShowed);
    EXPECT_EQ(run.textOf("RacePopup/Window/FinishRaceContainer/Medal/RankingText"), "1");
    EXPECT_EQ(run.textOf("RacePopup/Window/FinishRaceContainer/DescriptionWin"), "You finished 1st!");
    EXPECT_FALSE(run.shown("RacePopup/Window/FinishRaceContainer/DescriptionLose"));
    EXPECT_FALSE(run.shown("RacePopup/Window/close"));
    EXPECT_FALSE(run.shown("RacePopup/Window/Hint"));
    run.tapPixel({540, 1880});
    EXPECT_TRUE(popup().isShowed);

    const std::int32_t coins = Profile::CoinAmount();
    const int loads = run.loads;
    run.tap("RacePopup/Window/claim");
    EXPECT_FALSE(popup().isShowed);
    // The result stays due until its prize is paid.
    EXPECT_TRUE(RaceLiveOps::LiveOpsCompleted());
    // A copy: the claim loads the next level, which replaces the race that holds the table.
    const RaceLiveOpsReward reward = *run.race().RewardOfPlace(0);
    ASSERT_TRUE(giftBox().IsShown());
    EXPECT_EQ(giftBox().reward, reward.reward);
    EXPECT_EQ(run.part("RaceGiftBox/Window/GiftBox").get<engine::Image>()->overrideSprite->art,
              reward.giftBox->art);
    // The claim appears after two seconds of real time, and not before.
    run.run(1.9);
    EXPECT_FALSE(run.shown("RaceGiftBox/Window/claim"));
    run.run(0.2);
    ASSERT_TRUE(run.shown("RaceGiftBox/Window/claim"));
    run.tap("RaceGiftBox/Window/claim");
    run.run(0.5);
    EXPECT_EQ(Profile::CoinAmount(), coins + reward.reward);
    EXPECT_FALSE(RaceLiveOps::LiveOpsCompleted());
    EXPECT_EQ(run.loads, loads + 1);
    EXPECT_EQ(run.world->time().timeScale, 1);
    run.play();
    run.run(1);
    EXPECT_FALSE(popup().isShowed);
    EXPECT_EQ(Profile::CoinAmount(), coins + reward.reward);
}

TEST_F(RaceScreensTest, APlaceOffThePodiumShowsTheLosingTextAndItsCloseLoadsTheNextLevel) {
    stored({rival("Mia", 30, 0), rival("Leo", 30, 1), rival("Ava", 30, 2), rival("Noah", 30, 3), you(30, 4)},
           true);
    run.frames(4);
    ASSERT_TRUE(popup().isShowed);
    EXPECT_EQ(run.textOf("RacePopup/Window/FinishRaceContainer/Medal/RankingText"), "5");
    EXPECT_TRUE(run.shown("RacePopup/Window/FinishRaceContainer/DescriptionLose"));
    EXPECT_FALSE(run.shown("RacePopup/Window/FinishRaceContainer/DescriptionWin"));
    EXPECT_FALSE(run.shown("RacePopup/Window/claim"));
    const std::int32_t coins = Profile::CoinAmount();
    const int loads = run.loads;
    // The backdrop closes it once it has popped in.
    run.frames(30);
    run.tapPixel({540, 1880});
    EXPECT_FALSE(popup().isShowed);
    EXPECT_FALSE(giftBox().IsShown());
    EXPECT_FALSE(covered());
    EXPECT_EQ(run.world->time().timeScale, 1);
    run.frames(1);
    EXPECT_EQ(run.loads, loads + 1);
    EXPECT_EQ(Profile::CoinAmount(), coins);
}

TEST_F(RaceScreensTest, WhenTheTimeRunsOutWhileThePopupIsOpenItClosesAndTheButtonHides) {
    running();
    run.tap("race");
    ASSERT_TRUE(popup().isShowed);
    // The app comes back after two days away: the countdown catches up with the clock.
    run.jump(2 * 86400);
    run.race().onApplicationPause(false);
    EXPECT_FALSE(popup().isShowed);
    EXPECT_FALSE(run.shown("race"));
    EXPECT_EQ(run.recorded.count("race_liveops_complete"), 1);
}

TEST_F(RaceScreensTest, ShowingTheGiftBoxAgainReplacesItsClaimCallback) {
    running();
    int first = 0;
    int second = 0;
    run.world->time().timeScale = 0;
    hub().OnShowPopupReward(40, std::nullopt, [&first] { ++first; });
    hub().OnShowPopupReward(60, std::nullopt, [&second] { ++second; });
    run.run(2.1);
    const std::int32_t coins = Profile::CoinAmount();
    run.tap("RaceGiftBox/Window/claim");
    run.run(0.5);
    EXPECT_EQ(Profile::CoinAmount(), coins + 60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(giftBox().IsShown());
    EXPECT_EQ(run.world->time().timeScale, 0);
}

TEST_F(RaceScreensTest, AHelpBubblePopsInForTwoSecondsAndShowingOneHidesTheOthers) {
    running();
    run.tap("race");
    run.tap("RacePopup/Window/info");
    EXPECT_TRUE(run.shown("RacePopup/Window/Rules"));
    run.run(1.5);
    run.tap("RacePopup/Window/info");
    run.run(0.9);
    // The second tap changed nothing: it goes two seconds and a shrink after the first.
    EXPECT_FALSE(run.shown("RacePopup/Window/Rules"));

    // A second bubble in the same pop-up: showing it closes the first at once.
    engine::Object& window = run.part("RacePopup/Window");
    engine::Object& other = run.world->createObject("OtherHint");
    other.setParent(&window);
    engine::Object& bubble = run.world->createObject("OtherBubble");
    bubble.setParent(&other);
    auto& second = other.add<ScaleAndHide>();
    second.container = bubble.add<Vandrel::Node>().handle<Vandrel::Node>();
    bubble.setActive(false);
    run.frames(1);
    auto& first = *run.part("RacePopup/Window/info").get<ScaleAndHide>();
    first.Show();
    EXPECT_TRUE(run.shown("RacePopup/Window/Rules"));
    second.Show();
    EXPECT_TRUE(bubble.activeSelf());
    EXPECT_FALSE(run.shown("RacePopup/Window/Rules"));
}

} // namespace
} // namespace Game::LiveOps::testing
