#include "framework/button.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/special_function.hpp"

namespace Game::Gameplay::Scripts::Ui {

SpecialFunction* SpecialFunctionButton::logic() {
    return CanvasManager::HasInstance() ? CanvasManager::Instance()->specialFunction.get() : nullptr;
}

void SpecialFunctionButton::OpenSortPopup() {
    if (!Popup::CheckInteractable()) return;
    if (SpecialFunction* f = logic()) f->OpenSortPopup();
}

void SpecialFunctionButton::OpenShufflePopup() {
    if (!Popup::CheckInteractable()) return;
    if (SpecialFunction* f = logic()) f->OpenShufflePopup();
}

void SpecialFunctionButton::OpenVipParkingPopup() {
    if (!Popup::CheckInteractable()) return;
    if (SpecialFunction* f = logic()) f->OpenVipParkingPopup();
}

void SpecialFunctionButton::DisableVipParkingBtn() {
    if (vipPopup) vipPopup->object().setActive(false);
}

void SpecialFunctionButton::start() {
    if (sortPopup) sortPopup->pointerClick.listen(lifeWatch(), [this] { OpenSortPopup(); });
    if (shufflePopup) shufflePopup->pointerClick.listen(lifeWatch(), [this] { OpenShufflePopup(); });
    if (vipPopup) vipPopup->pointerClick.listen(lifeWatch(), [this] { OpenVipParkingPopup(); });
    if (CanvasManager::HasInstance())
        CanvasManager::Instance()->specialFunctionButton = handle<SpecialFunctionButton>();
    update();
}

void SpecialFunctionButton::update() {
    if (!vipPopup || !vipPopup->object().activeSelf() || !ParkingLotManager::HasInstance()) return;
    const ParkingSpace* vip = ParkingLotManager::Instance()->vipParkingSpace.get();
    if (vip && vip->CurrentStatus() != ParkingSpaceStatus::Lock) DisableVipParkingBtn();
}

} // namespace Game::Gameplay::Scripts::Ui
