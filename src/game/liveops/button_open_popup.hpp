// The base of the live events' open buttons on the play screen: a tap asks the scene's `GameEvents` hub to
// show the button's pop-up, but only while the level is in Play (not while another pop-up holds it, not
// during the win or the loss). It sits on an object that carries the framework's button.
//
// The buttons stand in one column (the play screen's event buttons), each below the shown buttons before
// it with `columnGap` pixels between, so that the shown ones stack from the column's top without gaps
// whichever of them are shown.
//
// The race button derives from it to do more on start (calling `start` first); the rescue button
// overrides `OnButtonClicked`.
#pragma once

#include "engine/core/component.hpp"
#include "game/puzzle/game_events.hpp"

namespace Game::LiveOps {

using Gameplay::Scripts::PopupType;

class ButtonOpenPopup : public kerb::engine::Component {
  public:
    // The pop-up that the button opens.
    PopupType popupType = PopupType::LiveOpsRace;
    // Pixels between this button and the shown button above it in the column.
    float columnGap = 0;

    // Links the button on the same object to `OnButtonClicked` (an error naming the object without one).
    void start() override;
    // Keeps the button in its place in the column.
    void lateUpdate() override;
    // In Play: raises the hub's `OnShowPopup` with `popupType`; in any other phase nothing.
    virtual void OnButtonClicked();
};

} // namespace Game::LiveOps
