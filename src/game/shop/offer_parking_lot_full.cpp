/*
 * Drives the whole-car-park offer through up to two activations, with its own state as the memory
 * of how far it got. States 1 and 3 are activated and not yet shown, and 2 and 4 are their shown
 * counterparts. Each activation depends on the record of one of the one-space offers, and the
 * price entry depends on whether the first space is owned.
 */
#include "game/shop/offer_parking_lot_full.hpp"

#include "data/profile.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/shop/offer_parking_lot.hpp"
#include "game/shop/offer_parking_lot2.hpp"
#include "game/shop/offer_table.hpp"

namespace Fennick2D::Scripts {

using Game::Gameplay::Scripts::ParkingLotManager;

PopupParkingLotUltimatePack::PopupParkingLotUltimatePack(kerb::engine::World& world)
    : TimedOffer(world, {.name = ClassName,
                         .stateKey = SaveKey::IsEnablePopupFullParkingLotPack,
                         .timeKey = SaveKey::TimeEnablePopupFullParkingLotPack,
                         .timeDuration = 28800,
                         .enableEvent = EventType::EnablePopupFullParkingLotPack,
                         .disableEvent = EventType::DisablePopupFullParkingLotPack,
                         .check = OfferCheck::PopupParkingLotUltimatePack,
                         .disableClosesPopup = false}) {}

void PopupParkingLotUltimatePack::CheckActivePopup() {
    if (FullCarParkBought()) return;
    const OfferTable& table = OfferTable::Of(World());
    const int level = kerb::data::Profile::LevelDisplay();
    if (level < table.fullParkingFromLevel || OfferTable::Listed(table.fullParkingSkipLevels, level)) return;
    auto& offers = IPopupPackManager::Of(World());
    std::int32_t next = 0;
    switch (Record().State()) {
    case 0: {
        const auto* first = offers.Get<PopupParkingLotPack>();
        // CheckCanOpenPopup() is also false for an offer that was never shown, so state 2 is
        // tested separately to prove that it was. Only then does false mean that its window is
        // over or its moment was emptied.
        if (!first || first->Record().State() != 2 || first->CheckCanOpenPopup()) return;
        next = 1;
        break;
    }
    case 2: {
        const auto* second = offers.Get<PopupParkingLotPack2>();
        // The purchase is tested by itself, because a bought second offer looks just as closed as
        // an expired one.
        if (!second || second->Record().State() != 2 || second->CheckCanOpenPopup() ||
            ParkingLotManager::IsParkingLot2Purchased())
            return;
        next = 3;
        break;
    }
    // States 1 and 3 still wait for their opening, and 4 has used up the second activation.
    default:
        return;
    }
    Activate(next);
}

bool PopupParkingLotUltimatePack::IsBlocked() const {
    // Owning one or both single spaces does not block this offer, unlike the one-space offers.
    return FullCarParkBought();
}

std::optional<std::int32_t> PopupParkingLotUltimatePack::ShownState(std::int32_t state) const {
    if (state == 1) return 2;
    // States other than 1 and 3 give nullopt, so one that has been shown does not advance again.
    if (state == 3) return 4;
    return std::nullopt;
}

bool PopupParkingLotUltimatePack::CheckCanOpenPopup() const {
    return ShownAndRunning(*this, {2, 4});
}

std::string_view PopupParkingLotUltimatePack::PackConfig() const {
    return ParkingLotManager::IsParkingLotPurchased() ? Config1 : Config2;
}

void PopupParkingLotUltimatePack::HandleBuySuccess() {
    if (ParkingLotManager::HasInstance())
        ParkingLotManager::Instance()->BuyFullParkingLot();
    else
        ParkingLotManager::IsFullParkingLotPurchased(true);
    EndParkingOffer(*this);
}

} // namespace Fennick2D::Scripts
