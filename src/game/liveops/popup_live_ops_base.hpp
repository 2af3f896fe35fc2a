// The base of the live events' full-screen pop-ups. The component sits on an object that stays switched on
// for the whole scene; it holds the window (`container`, a `Ui::Popup` that follows the pop-up convention:
// time scale 0, screen cover, pop-in on real time) and the full-screen backdrop button, switched on and
// off together. It shows and hides itself when the scene's `GameEvents` hub asks for its `popupType`, and
// a tap on the backdrop closes it.
//
// Showing pauses the level (phase Pause) unless it is in Win, which it keeps; hiding goes back to the
// phase before the pause, Win again staying as it is. A request for the other type changes nothing. A
// second show while shown shows and pauses again; a hide while hidden does nothing, so it cannot send the
// level back into the pause it left.
//
// The race and rescue pop-ups derive from it and override `ShowPopup`/`HidePopup` (calling these first)
// and, to do more on start, `start` (calling it first).
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "framework/node.hpp"
#include "game/puzzle/game_events.hpp"

namespace Vandrel {
class Button;
}

namespace Game::Gameplay::Scripts::Ui {
class Popup;
}

namespace Game::LiveOps {

using Gameplay::Scripts::PopupType;

class PopupLiveOpsBase : public Vandrel::Node {
  public:
    // The window, hidden until shown.
    kerb::engine::Handle<Gameplay::Scripts::Ui::Popup> container;
    // The full-screen backdrop; tapping it hides the pop-up while `backdropCloses` holds.
    kerb::engine::Handle<Vandrel::Button> backgroundCloseButton;
    PopupType popupType = PopupType::LiveOpsRace;
    // True between a show and the next hide.
    bool isShowed = false;
    // Whether a tap on the backdrop hides the pop-up; a pop-up that must be closed by its own button
    // clears it (the race's result).
    bool backdropCloses = true;
    // The words that tell how the pop-up closes; they show only while the backdrop closes it.
    kerb::engine::Handle<kerb::engine::Object> closeHint;

    // Links the backdrop's tap to `HidePopup(popupType)` and subscribes `ShowPopup` and `HidePopup` to the
    // hub's `ShowPopup` and `HidePopup` for the rest of the scene.
    void start() override;

    // For its own type: backdrop and window on, phase Pause (not from Win), time scale 0, `isShowed`.
    virtual void ShowPopup(PopupType type);
    // For its own type, when shown: backdrop and window off, time scale 1, cover off, back to the phase
    // before the pause (Win stays), `isShowed` cleared.
    virtual void HidePopup(PopupType type);

  protected:
    void ShowCloseHint(bool on);
};

} // namespace Game::LiveOps
