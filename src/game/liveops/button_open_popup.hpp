// The base of the live events' open buttons on the play screen: a tap asks the scene's `GameEvents` hub to
// show the button's pop-up, but only while the level is in Play (not while another pop-up holds it, not
// during the win or the loss). It sits on an object that carries the framework's button.
//
// The buttons stand in one line (the play screen's row of event buttons), each after the shown buttons
// before it with `columnGap` pixels between, so that the shown ones close up from the line's start
// whichever of them are shown.
//
// `EventOpenButton<Event>` is the button of one event: hidden until the event's countdown runs in this
// scene, then shown with the time left, and given a hop when something lands on it. The race's button adds
// the won level's ticket; the rescue's opens its pop-up in the normal layout and stays while a rescue level
// plays past the window's end.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "framework/button_line.hpp"
#include "game/puzzle/game_events.hpp"

#include <cstdint>
#include <string_view>

namespace kerb::engine {
class TextGraphic;
}
namespace Vandrel {
class Node;
}

namespace Game::LiveOps {

using Gameplay::Scripts::PopupType;

class ButtonOpenPopup : public kerb::engine::Component {
  public:
    // The pop-up that the button opens.
    PopupType popupType = PopupType::LiveOpsRace;
    // Pixels between this button and the shown button before it in the line.
    float columnGap = 0;
    // Which way the line runs from its start.
    Vandrel::LineDirection direction = Vandrel::LineDirection::Down;

    // Links the button on the same object to `OnButtonClicked` (an error naming the object without one).
    void start() override;
    // Keeps the button in its place in the line.
    void lateUpdate() override;
    // In Play: raises the hub's `OnShowPopup` with `popupType`; in any other phase nothing.
    virtual void OnButtonClicked();

  protected:
    // `text` shows `seconds` as the events' countdowns read.
    static void ShowTimeLeft(kerb::engine::TextGraphic* text, std::int64_t seconds);
    // Scales `node` up to `peak` in 0.12 real seconds and bounces it back to rest in `settleSeconds`, the
    // motion named `name` so that a new hop restarts it; nothing without a node.
    static void Hop(Vandrel::Node* node, std::string_view name, double peak, double settleSeconds);
};

// The open button of the event `Event`, a scene singleton that raises `LiveOpsActive` when its countdown
// starts, `CountdownTimeUpdate` as it runs and `LiveOpsOutOfTime` when it ends, and tells the seconds left
// by `GetCurrentCountdownTime`.
template <class Event> class EventOpenButton : public ButtonOpenPopup {
  public:
    kerb::engine::Handle<kerb::engine::TextGraphic> timeText;

    // Hides the button and subscribes to the event's countdown.
    void awake() override {
        object().setActive(false);
        if (Event* event = Event::Instance()) {
            event->LiveOpsActive.Subscribe(*this, &EventOpenButton::OnLiveOpsActive);
            event->CountdownTimeUpdate.Subscribe(*this, &EventOpenButton::OnCountdownTimeUpdate);
            event->LiveOpsOutOfTime.Subscribe(*this, &EventOpenButton::OnLiveOpsOutOfTime);
        }
    }

  protected:
    // Shows the button.
    virtual void OnLiveOpsActive() { object().setActive(true); }
    // Hides the button.
    virtual void OnLiveOpsOutOfTime() { object().setActive(false); }

  private:
    void OnCountdownTimeUpdate() {
        if (Event* event = Event::Instance()) ShowTimeLeft(timeText.get(), event->GetCurrentCountdownTime());
    }
};

} // namespace Game::LiveOps
