/*
 * Activates a half-day coin offer after level, cap and state checks, and answers its purchase with
 * a single event.
 */
#include "game/shop/offer_make_it_rain.hpp"

#include "data/event_manager.hpp"
#include "data/profile.hpp"
#include "game/shop/offer_table.hpp"

namespace Fennick2D::Scripts {

PopupMakeItRain::PopupMakeItRain(kerb::engine::World& world)
    : TimedOffer(world, {.name = ClassName,
                         .stateKey = SaveKey::IsEnablePopupMakeItRainPack,
                         .timeKey = SaveKey::TimeEnablePopupMakeItRainPack,
                         .timeDuration = 43200,
                         .enableEvent = EventType::EnablePopupMakeItRainPack,
                         .disableEvent = EventType::DisablePopupMakeItRainPack,
                         .check = OfferCheck::PopupMakeItRain,
                         .waitLog = "Wait rain",
                         .openLog = "open rain"}) {}

void PopupMakeItRain::CheckActivePopup() {
    const OfferTable& table = OfferTable::Of(World());
    if (kerb::data::Profile::LevelDisplay() < table.makeItRainFromLevel) return;
    // A count equal to the cap still passes: with a cap of 2, two available offers let this one
    // start and three do not. The refusal leaves the state untouched, so a later check can still
    // succeed.
    if (IPopupPackManager::Of(World()).GetAvailablePackCount() > table.availableCap) return;
    // Any state but 0 means the offer was activated before, which keeps it from starting twice.
    if (Record().State() != 0) return;
    Activate();
}

void PopupMakeItRain::HandleBuySuccess() {
    kerb::data::EventManager::Annouce(EventType::CheckShowCoinReduceEvent);
}

} // namespace Fennick2D::Scripts
