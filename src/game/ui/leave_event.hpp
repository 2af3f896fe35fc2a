// Leaving an event level: the leave-event button (hidden in the normal mode, the only mode of this game)
// and the rescue pop-up's home button ask through a confirmation; confirming sets the normal mode and
// loads the play scene anew.
#pragma once

#include "game/ui/replay_confirmation.hpp"

namespace Game::Gameplay::Scripts::Ui {

class ConfirmExitLiveOps : public Confirmation {
  public:
    // Opens the confirmation, only in phase Play.
    void Show() { OpenConfirmation(); }
    void Close() { DismissConfirmation(); }
    void ConfirmButtonClicked();

    // Registers itself with the play screen's registry.
    void awake() override;

  protected:
    void OnConfirm() override { ConfirmButtonClicked(); }
};

// Opens the confirmation, or refuses with "Not available at this time" while the VIP booster waits for a
// car. It hides itself in the normal mode.
class ExitLiveOpsButton : public kerb::engine::Component {
  public:
    void OpenPopup();
    void start() override;
};

} // namespace Game::Gameplay::Scripts::Ui
