// The screens' side of the puzzle's upward calls: the toasts, the tutorial's next step and the sounds. The
// app installs it (or a form of a later layer that derives from it) as the world's level flow; the calls
// it does not serve keep the default that only logs.
#pragma once

#include "game/puzzle/level_flow.hpp"

namespace Game::Gameplay::Scripts::Ui {

class ScreenFlow : public LevelFlow {
  public:
    void ShowMessage(std::string_view text, float seconds) override;
    void TutorialGetHandPosition() override;
    // The sound table's volume for the clip, times `volume`.
    void PlaySound(SoundClip clip, glm::vec3 position, float volume = 1.0F) override;
    void OpenParkingPopup(ParkingSpace& space) override;
    // The end of a level: the win screen (with its race ticket flag), the revive offer, the failed screen.
    void SetWinTicket(bool hasTicket) override;
    void OpenWinUI() override;
    void OpenReviveUI() override;
    void OpenLoseUI() override;
};

} // namespace Game::Gameplay::Scripts::Ui
