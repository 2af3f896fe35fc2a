/*
 * Runs the first one-space offer and provides the helpers the other parking offers share. What was
 * bought is asked of ParkingLotManager, while the offer's state and moment live in its record.
 * ShownAndRunning() reads that record, and EndParkingOffer() finishes a purchase.
 */
#include "game/shop/offer_parking_lot.hpp"

#include "data/profile.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/shop/offer_table.hpp"

#include <algorithm>

namespace Fennick2D::Scripts {

using Game::Gameplay::Scripts::ParkingLotManager;

bool ShownAndRunning(const TimedOffer& offer, std::initializer_list<std::int32_t> states) {
    const OfferRecord& record = offer.Record();
    // A purchase empties the moment, so this test makes a bought offer count as closed whatever
    // its state.
    if (!record.HasTime()) return false;
    if (std::find(states.begin(), states.end(), record.State()) == states.end()) return false;
    return record.InWindow(offer.TimeDuration(), offer.Name());
}

bool FullCarParkBought() {
    return ParkingLotManager::IsFullParkingLotPurchased();
}

void EndParkingOffer(TimedOffer& offer) {
    offer.EndByPurchase();
    ShowPurchaseCompleted(offer.World());
}

PopupParkingLotPack::PopupParkingLotPack(kerb::engine::World& world)
    : TimedOffer(world, {.name = ClassName,
                         .stateKey = SaveKey::IsEnablePopupParkingLotPack,
                         .timeKey = SaveKey::TimeEnablePopupParkingLotPack,
                         .timeDuration = 172800,
                         .enableEvent = EventType::EnablePopupParkingLotPack,
                         .disableEvent = EventType::DisablePopupParkingLotPack,
                         .check = OfferCheck::PopupParkingLotPack,
                         .disableClosesPopup = false}) {}

void PopupParkingLotPack::CheckActivePopup() {
    if (FullCarParkBought()) return;
    const OfferTable& table = OfferTable::Of(World());
    const int level = kerb::data::Profile::LevelDisplay();
    if (level < table.parkingFromLevel || OfferTable::Listed(table.parkingSkipLevels, level)) return;
    if (Record().State() != 0) return;
    Activate();
}

bool PopupParkingLotPack::IsBlocked() const {
    return FullCarParkBought() || ParkingLotManager::IsParkingLotPurchased();
}

bool PopupParkingLotPack::IsActivated() const {
    return Record().State() != 0;
}

bool PopupParkingLotPack::CheckCanOpenPopup() const {
    return ShownAndRunning(*this, {2});
}

void PopupParkingLotPack::ForceReOpenPopup() {
    // State 1 is left out, as that offer still has its first automatic opening ahead.
    if (Record().State() == 2) WaitToGamePlay();
}

void PopupParkingLotPack::HandleBuySuccess() {
    // With a manager present, it opens the space itself. Without one, the static setters store the
    // purchase and the level; the second offer needs that level to measure its distance from the
    // first purchase.
    if (ParkingLotManager::HasInstance()) {
        ParkingLotManager::Instance()->BuyParkingLot();
    } else {
        // The overload with an argument writes the flag, and the one without reads it.
        ParkingLotManager::IsParkingLotPurchased(true);
        ParkingLotManager::purchaseParkingLotAtLevel(kerb::data::Profile::LevelDisplay());
    }
    // The offer ends only after the space is granted, so reactions to the disable event find it
    // bought.
    EndParkingOffer(*this);
}

} // namespace Fennick2D::Scripts
