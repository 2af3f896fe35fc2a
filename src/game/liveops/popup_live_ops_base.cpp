#include "game/liveops/popup_live_ops_base.hpp"

#include "framework/button.hpp"
#include "game/liveops/level_phase.hpp"
#include "game/ui/popup.hpp"

namespace Game::LiveOps {

using Gameplay::Scripts::GameEvents;
using Gameplay::Scripts::GamePhase;

namespace {

void switchObject(Vandrel::Button* button, bool on) {
    if (button) button->object().setActive(on);
}

} // namespace

void PopupLiveOpsBase::start() {
    if (Vandrel::Button* backdrop = backgroundCloseButton.get())
        backdrop->pointerClick.listen(lifeWatch(), [this] {
            // The backdrop stands beside the window, so the window's hold on its buttons while it pops in
            // does not reach it: a tap meant for the car park as the pop-up opens by itself closes nothing.
            Gameplay::Scripts::Ui::Popup* window = container.get();
            if (backdropCloses && !(window && window->IsPoppingIn())) HidePopup(popupType);
        });
    if (GameEvents* hub = GameEvents::Instance()) {
        hub->ShowPopup.Subscribe(*this, &PopupLiveOpsBase::ShowPopup);
        hub->HidePopup.Subscribe(*this, &PopupLiveOpsBase::HidePopup);
    }
}

void PopupLiveOpsBase::ShowPopup(PopupType type) {
    if (type != popupType) return;
    switchObject(backgroundCloseButton.get(), true);
    // Nothing leaves Win: an event pop-up opened over the win keeps it.
    if (Gameplay::Scripts::Gameplay* gameplay = PlayLevel();
        gameplay && gameplay->CurrentPhase() != GamePhase::Win)
        gameplay->ChangeState(GamePhase::Pause);
    if (Gameplay::Scripts::Ui::Popup* window = container.get()) window->Show();
    world().time().timeScale = 0;
    isShowed = true;
}

void PopupLiveOpsBase::HidePopup(PopupType type) {
    if (type != popupType || !isShowed) return;
    switchObject(backgroundCloseButton.get(), false);
    // The window's close gives time and the cover back and returns to the phase before the pause; from
    // Win, which nothing leaves, the phase stays.
    if (Gameplay::Scripts::Ui::Popup* window = container.get()) window->Close();
    world().time().timeScale = 1;
    isShowed = false;
}

void PopupLiveOpsBase::ShowCloseHint(bool on) {
    if (kerb::engine::Object* hint = closeHint.get()) hint->setActive(on);
}

} // namespace Game::LiveOps
