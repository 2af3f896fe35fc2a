/*
 * Holds a space's status and swaps its three looks, of which at most one is shown at a time. Both
 * unlock calls leave the space Empty and differ only in the look. A tap never changes the status
 * here; it hands the space to the level flow's popup.
 */
#include "game/puzzle/parking_space.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/puzzle/player_controller.hpp"

namespace Game::Gameplay::Scripts {

namespace {

void orChild(kerb::engine::Handle<kerb::engine::Object>& part, const kerb::engine::Object& space,
             std::string_view name) {
    // A part already set is kept; a missing child leaves the handle empty, which showLook
    // tolerates.
    if (part) return;
    if (kerb::engine::Object* child = space.findChild(name)) part = child->handle();
}

} // namespace

void ParkingSpace::awake() {
    orChild(parkingLock, object(), "Lock");
    orChild(parkingVip, object(), "Vip");
    orChild(parkingOpen, object(), "Open");
    orChild(entrance, object(), "Entrance");
}

void ParkingSpace::showLook(bool lock, bool vip, bool open) {
    if (parkingLock) parkingLock->setActive(lock);
    if (parkingVip) parkingVip->setActive(vip);
    if (parkingOpen) parkingOpen->setActive(open);
}

void ParkingSpace::UnlockParkingSpace() {
    currentStatus = ParkingSpaceStatus::Empty;
    showLook(false, false, true);
}

void ParkingSpace::UnlockVipParkingSpace() {
    currentStatus = ParkingSpaceStatus::Empty;
    showLook(false, true, false);
}

void ParkingSpace::ChangeSpaceStatus(ParkingSpaceStatus status) {
    currentStatus = status;
    // Only the first change on a space marked VIP swaps the look; once the flag is cleared, later
    // calls set the status alone.
    if (!isVipParking) return;
    isVipParking = false;
    showLook(false, false, true);
}

void ParkingSpace::ChangeVipSpaceStatus(ParkingSpaceStatus status) {
    currentStatus = status;
}

void ParkingSpace::OnClickParkingSpace() {
    LevelFlow& flow = LevelFlow::Of(world());
    const PlayerController* pc = PlayerController::Instance();
    if (pc && !pc->uiInteractable) {
        flow.ShowMessage("Not available at this time", 1.5F);
        return;
    }
    // Taps on Empty or Busy spaces do nothing.
    if (currentStatus == ParkingSpaceStatus::Lock) flow.OpenParkingPopup(*this);
}

} // namespace Game::Gameplay::Scripts
