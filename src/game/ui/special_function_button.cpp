/*
 * Passes taps on the booster buttons to the canvas manager's shared logic and keeps the buttons
 * still shown centred as a row. The start step must measure the row before anything lays it out,
 * so it binds the taps and runs a first update only afterwards. Hiding the VIP button deactivates
 * it and then spaces the rest from the stored centre and step.
 */
#include "engine/ui/rect_transform.hpp"
#include "framework/button.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/special_function.hpp"

#include <vector>

namespace Game::Gameplay::Scripts::Ui {

SpecialFunction* SpecialFunctionButton::logic() {
    // Null without a canvas manager or while its handle is empty; the openers then do nothing.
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
    centreRow();
}

void SpecialFunctionButton::centreRow() {
    std::vector<kerb::engine::RectTransform*> shown;
    for (const auto* button : {&sortPopup, &shufflePopup, &vipPopup})
        if (*button && (*button)->object().activeSelf())
            if (auto* rect = (*button)->object().get<kerb::engine::RectTransform>()) shown.push_back(rect);
    // An empty list has to stop here, because the unsigned size() - 1 below would wrap round to a
    // huge number.
    if (shown.empty()) return;
    // With centre 0 and step 200, three buttons stand at -200, 0 and 200, and two at -100 and 100.
    const float first = rowCentre_ - rowStep_ * static_cast<float>(shown.size() - 1) / 2;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const glm::vec2 at = shown[i]->anchoredPosition();
        shown[i]->setAnchoredPosition({first + rowStep_ * static_cast<float>(i), at.y});
    }
}

void SpecialFunctionButton::start() {
    // The row's measures as laid out with all three buttons.
    std::vector<float> xs;
    for (const auto* button : {&sortPopup, &shufflePopup, &vipPopup})
        if (*button)
            if (const auto* rect = (*button)->object().get<kerb::engine::RectTransform>())
                xs.push_back(rect->anchoredPosition().x);
    if (xs.size() >= 2) {
        // Positions 100, 300 and 500 give centre 300 and step 200. With fewer than two buttons
        // both measures stay 0.
        rowCentre_ = (xs.front() + xs.back()) / 2;
        rowStep_ = (xs.back() - xs.front()) / static_cast<float>(xs.size() - 1);
    }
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
    // Runs once: after the hiding, the active check above ends every later update early.
    if (vip && vip->CurrentStatus() != ParkingSpaceStatus::Lock) DisableVipParkingBtn();
}

} // namespace Game::Gameplay::Scripts::Ui
