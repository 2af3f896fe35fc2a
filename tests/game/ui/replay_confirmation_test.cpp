// The replay and leave-event confirmations: the HUD's replay button asks first, giving up counts as a
// lost level and loads the level once with no advertisement; both open only in Play and not while the VIP
// booster waits for a car; confirming the leave-event question loads the normal mode.
#include "data/profile.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/ui/leave_event.hpp"
#include "game/ui/replay_popup.hpp"
#include "results_fixture.hpp"

namespace Game::Gameplay::Scripts::Ui::testing {
namespace {

using kerb::data::Profile;

class ConfirmationTest : public ResultsTest {};

TEST_F(ConfirmationTest, TheHudsReplayButtonAsksFirstAndGivingUpCountsAsALostLevel) {
    Profile::FailLevel(false);
    Scripts::Gameplay& g = level(GamePhase::Play);
    press("TopBar/replay");
    EXPECT_TRUE(shown("ReplayPopup"));
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Pause);
    EXPECT_EQ(timeScale(), 0);
    run(0.3);
    press("ReplayPopup/close");
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Play);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(covered());

    press("TopBar/replay");
    run(0.3);
    const glm::vec2 confirm = centreOf(part("ReplayPopup/confirm"));
    tap(confirm);
    tap(confirm);
    frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(Profile::FailLevel());
    EXPECT_TRUE(flow->interstitials.empty());
}

TEST_F(ConfirmationTest, GivingUpLeavesTheLevelPausedUntilTheSceneIsLoaded) {
    Scripts::Gameplay& g = level(GamePhase::Play);
    Replay& replay = *CanvasManager::Instance()->replayPopup;
    replay.ShowReplayPopup();
    run(0.3);
    replay.ReplayGame();
    // Nothing of the level moves on in the frame before the load.
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Pause);
    EXPECT_EQ(timeScale(), 1);
    EXPECT_FALSE(shown("ReplayPopup"));
    EXPECT_FALSE(covered());
    frames(1);
    EXPECT_EQ(loads, 1);
}

TEST_F(ConfirmationTest, ReplayOpensOnlyInPlayAndNotWhileTheVipBoosterWaits) {
    Scripts::Gameplay& g = level(GamePhase::Win);
    press("TopBar/replay");
    EXPECT_FALSE(shown("ReplayPopup"));
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Win);

    g.object().destroy();
    frames(1);
    level(GamePhase::Play);
    // The level in play made the controller already.
    PlayerController::Instance()->uiInteractable = false;
    press("TopBar/replay");
    frames(1);
    EXPECT_FALSE(shown("ReplayPopup"));
    EXPECT_EQ(toast(), "Not available at this time");
}

TEST_F(ConfirmationTest, TheLeaveEventButtonHidesInTheNormalModeAndConfirmingLoadsTheNormalMode) {
    EXPECT_FALSE(shown("LeaveEvent/close"));
    Scripts::Gameplay& g = level(GamePhase::Play);
    CanvasManager::Instance()->confirmExitLiveOps->Show();
    EXPECT_TRUE(shown("ConfirmExitLiveOps"));
    EXPECT_EQ(g.CurrentPhase(), GamePhase::Pause);
    run(0.3);
    press("ConfirmExitLiveOps/confirm");
    frames(2);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(GameModeManager::CurrentMode(), GameMode::Normal);
    EXPECT_EQ(timeScale(), 1);
}

} // namespace
} // namespace Game::Gameplay::Scripts::Ui::testing
