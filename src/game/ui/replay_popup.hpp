// The in-level replay: the HUD's replay button asks, through a confirmation, whether to give up the level
// and start it again. Giving up counts as a lost level (the level-failed analytics, and the failed-level
// mark that keeps a completed game's colour remapping), clears the saved level in progress and loads the
// level anew, with no advertisement. The confirmation plays no sound.
#pragma once

#include "game/ui/replay_confirmation.hpp"

namespace Game::Gameplay::Scripts::Ui {

class Replay : public Confirmation {
  public:
    // Opens the confirmation, only in phase Play.
    void ShowReplayPopup() { OpenConfirmation(); }
    void CloseReplayPopup() { DismissConfirmation(); }
    void ReplayGame();

    // Registers itself with the play screen's registry and puts a `ReplayButton` on the HUD's replay button.
    void awake() override;

  protected:
    void OnConfirm() override { ReplayGame(); }
};

// On the HUD's replay button: opens the confirmation, or refuses with "Not available at this time" while
// the VIP booster waits for a car.
class ReplayButton : public kerb::engine::Component {
  public:
    void OpenReplayPopup();
    void start() override;
};

} // namespace Game::Gameplay::Scripts::Ui
