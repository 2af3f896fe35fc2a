/*
 * Moves a pop-up through Closed, Open and Closing: `Show` opens it, `BeginClose` admits a single
 * closing, and `Hide` or `onDisable` ends it. The closings differ in what they give back: `Close`
 * and `CloseThen` the time scale, cover and phase, `DismissThen` only the cover, `ShrinkThen` none
 * of them. Taps are held off twice, by the state check in `Bind` and by a canvas group that
 * `lateUpdate` releases after the pop-in.
 */
#include "game/ui/popup.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout.hpp"
#include "framework/button.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/message_manager.hpp"
#include "game/ui/sound_library.hpp"
#include "game/ui/ui_tuning.hpp"

#include <utility>

namespace Game::Gameplay::Scripts::Ui {

namespace {

constexpr std::string_view OpenAnimation = "popup.open";
constexpr std::string_view CloseAnimation = "popup.close";

Scripts::Gameplay* level() {
    return Scripts::Gameplay::HasInstance() ? Scripts::Gameplay::Instance() : nullptr;
}

void cover(bool show) {
    if (CanvasManager::HasInstance()) CanvasManager::Instance()->PanelCover(show);
}

} // namespace

bool Popup::CheckInteractable() {
    // Without a player controller nothing can be waiting, so the answer is yes.
    if (!PlayerController::HasInstance() || PlayerController::Instance()->uiInteractable) return true;
    if (MessageManager::HasInstance())
        MessageManager::Instance()->ShowMessage("Not available at this time", 1.5F);
    return false;
}

const PopupMotion& Popup::Motion() const {
    return UiTuning::Of(world()).popup;
}

bool Popup::Open() {
    Scripts::Gameplay* gameplay = level();
    // A pop-up opened this way sets Pause itself, so while it is up a second one is refused here.
    if (!gameplay || gameplay->CurrentPhase() != GamePhase::Play) return false;
    gameplay->ChangeState(GamePhase::Pause);
    Show();
    return true;
}

void Popup::Show() {
    // A shrink still running would otherwise hide the reopened pop-up at its end and run its old
    // follow-up.
    StopTweens();
    state_ = State::Open;
    if (playSound) PlaySound(SoundClip::Popup_apear, transform().position());
    if (stopTime) world().time().timeScale = 0;
    cover(true);
    Activate();
    const PopupMotion& motion = Motion();
    // With the default measures the bounce goes from 0.8 to 1 in 0.25 seconds and the growth from
    // 0 to 1 in 0.3; the instant opening goes from 1 to 1 in no time.
    double from = motion.openScale;
    double seconds = motion.popInSeconds;
    kerb::engine::Ease ease = kerb::engine::Ease::OutBounce;
    if (opening == Opening::Grow) {
        from = 0;
        seconds = motion.growSeconds;
        ease = kerb::engine::Ease::OutBack;
    } else if (opening == Opening::Instant) {
        from = 1;
        seconds = 0;
    }
    SetScale(from);
    Sequence({Scale(seconds, 1).setEase(ease), Name(std::string(OpenAnimation))}).setUnscaled(true);
    HoldButtons(true);
}

bool Popup::IsPoppingIn() {
    return IsOpen() && GetTween(OpenAnimation).isActive();
}

// The wait takes the opening's name, so `IsPoppingIn` and `lateUpdate` treat it just like the
// pop-in.
void Popup::HoldButtonsFor(double seconds) {
    Delay(seconds);
    Sequence({Name(std::string(OpenAnimation))}).setUnscaled(true);
    HoldButtons(true);
}

void Popup::lateUpdate() {
    // The hold ends with the pop-in, also when a pop-up stops it for a motion of its own.
    if (holdingButtons_) HoldButtons(IsPoppingIn());
}

void Popup::HoldButtons(bool hold) {
    holdingButtons_ = hold;
    // The group is added at the first hold and reused afterwards; letting go before any hold adds
    // nothing.
    if (!buttonHold_ && hold)
        buttonHold_ = object().add<kerb::engine::CanvasGroup>().handle<kerb::engine::CanvasGroup>();
    if (kerb::engine::CanvasGroup* group = buttonHold_.get()) group->interactable = !hold;
}

bool Popup::BeginClose() {
    if (state_ != State::Open) return false;
    state_ = State::Closing;
    return true;
}

void Popup::Hide() {
    HoldButtons(false);
    Deactivate();
    state_ = State::Closed;
    // Counted only here, so being switched off from outside does not raise the number.
    ++enableCount;
}

// The pop-up is hidden before the phase changes, so whatever reacts to the new phase already finds
// it closed.
void Popup::Resume() {
    if (stopTime) world().time().timeScale = 1;
    cover(false);
    Hide();
    if (Scripts::Gameplay* gameplay = level()) {
        if (returnToPlay)
            gameplay->ChangeState(GamePhase::Play);
        else
            gameplay->BackToPreviousPhase();
    }
}

void Popup::Close() {
    if (BeginClose()) Resume();
}

void Popup::CloseThen(std::function<void()> followUp) {
    if (!BeginClose()) return;
    Resume();
    if (followUp) followUp();
}

void Popup::DismissThen(std::function<void()> followUp) {
    if (!BeginClose()) return;
    cover(false);
    Hide();
    if (followUp) followUp();
}

void Popup::ShrinkThen(std::function<void()> followUp) {
    if (!BeginClose()) return;
    // The pop-in drives the same scale and would work against the shrink. Stopping it also ends
    // the button hold, but the state is Closing by now, so `Bind` still ignores taps.
    StopTween(OpenAnimation);
    Sequence({Scale(Motion().shrinkSeconds, 0).setEase(kerb::engine::Ease::Linear),
              Complete([this, followUp = std::move(followUp)] {
                  // Switching the object off kills this sequence and its callback: keep the follow-up.
                  const std::function<void()> then = followUp;
                  // Hidden first, so that the follow-up finds the pop-up closed and may open it or
                  // another one.
                  Hide();
                  if (then) then();
              }),
              Name(std::string(CloseAnimation))})
        .setUnscaled(true);
}

void Popup::Bind(std::string_view part, std::function<void()> action) {
    Bind(kerb::engine::findPart<Vandrel::Button>(object(), part), std::move(action));
}

void Popup::Bind(Vandrel::Button& button, std::function<void()> action) {
    button.pointerClick.listen(lifeWatch(), [this, action = std::move(action)] {
        // Asked at the tap, not at binding, so one binding serves every opening.
        if (IsOpen()) action();
    });
}

// Resets only the pop-up's own state. Code that switches a pop-up off directly, as `LoseUi` does,
// has to see to the time scale, the cover and the phase itself.
void Popup::onDisable() {
    Node::onDisable();
    // Switched off, by its own close or from outside (a scene load): it is no longer open.
    state_ = State::Closed;
    HoldButtons(false);
}

} // namespace Game::Gameplay::Scripts::Ui
