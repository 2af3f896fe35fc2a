/*
 * Offers the second space to owners of the first, once enough levels have passed and no rival
 * parking offer is on show. It looks up the other offers through the pack manager and the
 * purchases through ParkingLotManager. Its automatic opening may hand over to the first offer's
 * pop-up instead of its own.
 */
#include "game/shop/offer_parking_lot2.hpp"

#include "data/profile.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/shop/offer_parking_lot.hpp"
#include "game/shop/offer_parking_lot_full.hpp"
#include "game/shop/offer_table.hpp"

namespace Fennick2D::Scripts {

using Game::Gameplay::Scripts::ParkingLotManager;

PopupParkingLotPack2::PopupParkingLotPack2(kerb::engine::World& world)
    : TimedOffer(world, {.name = ClassName,
                         .stateKey = SaveKey::IsEnablePopupParkingLotPack2,
                         .timeKey = SaveKey::TimeEnablePopupParkingLotPack2,
                         .timeDuration = 172800,
                         .enableEvent = EventType::EnablePopupParkingLotPack2,
                         .disableEvent = EventType::DisablePopupParkingLotPack2,
                         .check = OfferCheck::PopupParkingLotPack2,
                         .disableClosesPopup = false}) {}

void PopupParkingLotPack2::CheckActivePopup() {
    if (FullCarParkBought()) return;
    const OfferTable& table = OfferTable::Of(World());
    const int level = kerb::data::Profile::LevelDisplay();
    if (level < table.parking2FromLevel) return;
    auto& offers = IPopupPackManager::Of(World());
    // An offer that is not registered gives null and does not hold this one back.
    if (const auto* first = offers.Get<PopupParkingLotPack>(); first && first->CheckCanOpenPopup()) return;
    if (const auto* full = offers.Get<PopupParkingLotUltimatePack>(); full && full->CheckCanOpenPopup()) return;
    if (!ParkingLotManager::IsParkingLotPurchased()) return;
    // With a gap of 5 and the first space bought at level 27, level 31 gives 4 and is refused,
    // while level 32 gives 5 and passes.
    if (level - ParkingLotManager::purchaseParkingLotAtLevel() < table.parking2LevelsAfterFirst) return;
    if (Record().State() != 0) return;
    Activate();
}

bool PopupParkingLotPack2::IsBlocked() const {
    return FullCarParkBought() || ParkingLotManager::IsParkingLot2Purchased();
}

bool PopupParkingLotPack2::CheckCanOpenPopup() const {
    return ShownAndRunning(*this, {2});
}

void PopupParkingLotPack2::CheckNeedAutoOpenPopup() {
    if (FullCarParkBought()) return;
    const bool firstBought = ParkingLotManager::IsParkingLotPurchased();
    auto* first = IPopupPackManager::Of(World()).Get<PopupParkingLotPack>();
    // ForceReOpenPopup() does not test the window, so CheckCanOpenPopup() has to do it here. The
    // return below keeps both pop-ups from being requested in one call.
    if (kerb::data::Profile::LevelDisplay() == OfferTable::Of(World()).parking2ReopenFirstAtLevel && !firstBought &&
        first && first->CheckCanOpenPopup()) {
        first->ForceReOpenPopup();
        return;
    }
    if (!firstBought) return;
    if (!Record().HasTime() || Record().State() != 1) return;
    // The state moves from 1 to 2 before the wait for play begins, so enabling the pop-up again in
    // the meantime does not queue a second opening.
    Record().SetState(2);
    WaitToGamePlay();
}

void PopupParkingLotPack2::HandleBuySuccess() {
    // Without a manager only the purchase flag is stored.
    if (ParkingLotManager::HasInstance())
        ParkingLotManager::Instance()->BuyParkingLot2();
    else
        ParkingLotManager::IsParkingLot2Purchased(true);
    EndParkingOffer(*this);
}

} // namespace Fennick2D::Scripts
