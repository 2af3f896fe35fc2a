// The base of every pop-up that opens over play, holding the one convention they share. Opening switches
// the level to Pause (tap input off), plays `Popup_apear`, stops game time, lays the screen cover behind
// the pop-up and pops it in from a smaller scale on real time, so it animates while the game stands still.
// Closing gives game time back, lifts the cover, hides the pop-up and returns to the phase before it. Once
// closing has begun the pop-up takes no more taps, and a follow-up given to the close runs exactly once.
// Its buttons take no tap until the pop-in has finished either: a tap meant for what lay under the finger
// as the pop-up appeared must not land on one of its buttons.
//
// A pop-up states only where it differs: no sound, game time left running, a return to Play instead of the
// previous phase. Its buttons are bound through `Bind`, which ignores taps while it is not open.
#pragma once

#include "engine/core/handle.hpp"
#include "framework/node.hpp"

#include <functional>
#include <string_view>

namespace Vandrel {
class Button;
}
namespace kerb::engine {
class CanvasGroup;
}

namespace Game::Gameplay::Scripts::Ui {

// The measures of the pop-in and the shrink (read from the interface table).
struct PopupMotion {
    double openScale = 0.8;
    double popInSeconds = 0.25;
    double shrinkSeconds = 0.25;
    // The growth from nothing of `Popup::Opening::Grow`.
    double growSeconds = 0.3;
};

class Popup : public Vandrel::Node {
  public:
    enum class State { Closed, Open, Closing };
    // How it comes in: the convention's bounce from a smaller scale; a growth from nothing that overshoots
    // a little (the offers); or at full size at once (the coin shop).
    enum class Opening { Bounce, Grow, Instant };

    // Plays `Popup_apear` when it opens (the replay and leave-event confirmations play none).
    bool playSound = true;
    // Sets the time scale to 0 while open (the update pop-ups leave it alone).
    bool stopTime = true;
    // Closing returns to Play rather than to the phase before the pop-up (the booster pop-ups).
    bool returnToPlay = false;
    Opening opening = Opening::Bounce;
    // How often it was closed in this scene.
    int enableCount = 0;

    // The guard of a button that opens a pop-up over play: false, with the toast "Not available at this
    // time", while the VIP booster waits for a car.
    [[nodiscard]] static bool CheckInteractable();

    // Opens it when the level is in Play: Pause, then `Show`. False when it did not open.
    virtual bool Open();
    // The opening without the phase: sound, time scale, cover, pop-in. For screens of their own phase.
    virtual void Show();
    // Closes it without an action: time scale 1, cover off, hidden, back to the previous phase (or Play).
    virtual void Close();
    // The same, then `followUp`, once.
    void CloseThen(std::function<void()> followUp);
    // Shrinks it to nothing on real time, hides it, then runs `followUp` once; the follow-up decides what
    // comes next (the phase, the time scale and the cover stay as they are).
    void ShrinkThen(std::function<void()> followUp);
    // Hides it and lifts the cover at once, then runs `followUp` once; the phase and the time scale stay as
    // they are for the follow-up to decide (a confirmation that loads a scene, the revive).
    void DismissThen(std::function<void()> followUp);

    // Calls `action` when the button of that part is tapped while the pop-up is open; the part is found
    // by name below the pop-up, and a missing one is an error naming the layout's file.
    void Bind(std::string_view part, std::function<void()> action);
    void Bind(Vandrel::Button& button, std::function<void()> action);

    [[nodiscard]] State state() const { return state_; }
    [[nodiscard]] bool IsOpen() const { return state_ == State::Open; }
    [[nodiscard]] bool IsClosing() const { return state_ == State::Closing; }
    // Open, with the pop-in still running: its buttons take no tap yet.
    [[nodiscard]] bool IsPoppingIn();
    // For a pop-up whose opening is a motion of its own, which stops the pop-in for it: its buttons stay
    // held for that motion's `seconds`, as they are during the pop-in.
    void HoldButtonsFor(double seconds);

    void onDisable() override;
    void lateUpdate() override;

  protected:
    // Hides it and gives the level back (time scale, cover, phase).
    void Resume();
    [[nodiscard]] const PopupMotion& Motion() const;

  private:
    // Marks the close begun; false when it was closed or closing already.
    bool BeginClose();
    // Hidden and counted as closed.
    void Hide();
    // Holds the buttons below the pop-up still, through a canvas group of its own, or lets them go.
    void HoldButtons(bool hold);

    State state_ = State::Closed;
    bool holdingButtons_ = false;
    kerb::engine::Handle<kerb::engine::CanvasGroup> buttonHold_;
};

} // namespace Game::Gameplay::Scripts::Ui
