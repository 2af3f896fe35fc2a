/*
 * Joins a pop-up's close and confirm buttons to a derived confirmation, whose OnConfirm hands its
 * action to ConfirmThen. The pop-up is looked up through its handle on each call, and a missing
 * one makes the call do nothing.
 */
#include "game/ui/replay_confirmation.hpp"

#include "framework/button.hpp"
#include "game/ui/popup.hpp"

#include <utility>

namespace Game::Gameplay::Scripts::Ui {

void Confirmation::start() {
    if (Popup* p = popup.get()) {
        p->playSound = false;
        p->Bind("close", [this] { DismissConfirmation(); });
        p->Bind("confirm", [this] { OnConfirm(); });
    }
}

void Confirmation::OpenConfirmation() {
    if (Popup* p = popup.get()) p->Open();
}

void Confirmation::DismissConfirmation() {
    if (Popup* p = popup.get()) p->Close();
}

void Confirmation::ConfirmThen(std::function<void()> action) {
    Popup* p = popup.get();
    // A confirm that arrives while the pop-up is not open is dropped together with its action.
    if (!p || !p->IsOpen()) return;
    // The level stays paused until the action has loaded the next scene.
    p->DismissThen(std::move(action));
}

void BindOpener(kerb::engine::Component& owner, std::function<void()> open) {
    if (auto* button = owner.object().get<Vandrel::Button>())
        button->pointerClick.listen(owner.lifeWatch(), [open = std::move(open)] {
            if (Popup::CheckInteractable()) open();
        });
}

} // namespace Game::Gameplay::Scripts::Ui
