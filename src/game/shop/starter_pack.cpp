/*
 * Sets up the starter-pack offer and decides when it may begin. The constructor gives `TimedOffer`
 * the save keys, events and timings, and `CheckActivePopup` starts the offer once its conditions
 * hold.
 */
#include "game/shop/starter_pack.hpp"

#include "data/event_manager.hpp"
#include "services/advertisements.hpp"

namespace Fennick2D::Scripts {

// The window of 86400 seconds is 24 hours.
PopupStarterPack::PopupStarterPack(kerb::engine::World& world)
    : TimedOffer(world, {.name = ClassName,
                         .stateKey = SaveKey::IsEnablePopupStarterPack,
                         .timeKey = SaveKey::TimeEnablePopupStarterPack,
                         .timeDuration = 86400,
                         .enableEvent = EventType::EnablePopupStarterPack,
                         .disableEvent = EventType::DisablePopupStarterPack,
                         .check = std::nullopt,
                         .waitLog = "Wait stater",
                         .openLog = "open stater",
                         .endClosesShop = true,
                         .disableClosesPopup = false,
                         .closeAfterGrantSeconds = 2}) {}

bool PopupStarterPack::IsBlocked() const {
    // Once advertisements are removed, the offer no longer starts.
    return kerb::services::Advertisements::IsRemoveAds();
}

void PopupStarterPack::CheckActivePopup() {
    if (IsBlocked()) return;
    // Two available packs still let this one start; three do not.
    if (IPopupPackManager::Of(World()).GetAvailablePackCount() > 2) return;
    // Only a stored state of 0 lets the offer start, so a repeated check does not restart one
    // already under way.
    if (Record().State() != 0) return;
    Activate(1);
}

void PopupStarterPack::HandleBuySuccess() {
    kerb::data::EventManager::Annouce(EventType::CheckShowCoinReduceEvent);
}

} // namespace Fennick2D::Scripts
