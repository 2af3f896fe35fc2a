/*
 * Configures a two-day offer and handles its purchase in two steps: the offer is always ended, and
 * tickets are added only if the rescue event can take them.
 */
#include "game/shop/offer_halloween_deal.hpp"

#include "game/liveops/rescue_live_ops.hpp"
#include "game/shop/offer_table.hpp"
#include "platform/local_stores.hpp"
#include "platform/typed_store.hpp"

namespace Fennick2D::Scripts {

PopupHalloweenDeal::PopupHalloweenDeal(kerb::engine::World& world)
    : TimedOffer(world, {.name = ClassName,
                         .stateKey = SaveKey::IsEnablePopupHalloweenDeal,
                         .timeKey = SaveKey::TimeEnablePopupHalloweenDeal,
                         .timeDuration = 172800,
                         .enableEvent = EventType::EnablePopupHalloweenDeal,
                         .disableEvent = EventType::DisablePopupHalloweenDeal,
                         .check = OfferCheck::PopupHalloweenDeal,
                         .disableClosesPopup = false,
                         .closeAfterGrantSeconds = 0.5}) {}

void PopupHalloweenDeal::CleanData() {
    // Without a typed store there is nothing to delete. Otherwise the state and the moment go
    // together, as the two describe one activation.
    if (auto* store = kerb::platform::LocalStores::Of(World()).typedStore) {
        store->erase(Game::Gameplay::Scripts::SaveKeyName(SaveKey::IsEnablePopupHalloweenDeal));
        store->erase(Game::Gameplay::Scripts::SaveKeyName(SaveKey::TimeEnablePopupHalloweenDeal));
    }
}

void PopupHalloweenDeal::HandleBuySuccess() {
    // Ending the offer and showing the toast come first, because the early return below would
    // otherwise skip them whenever the event is not running.
    EndByPurchase();
    ShowPurchaseCompleted(World());
    using Game::LiveOps::RescueLiveOps;
    // Only while the rescue event runs: neither out of time nor finished, started, and initialised.
    if (RescueLiveOps::IsOutOfTimeOrFinished() || !RescueLiveOps::IsStarted()) return;
    // Instance() is called only when one exists, so a purchase without the event object ends
    // quietly with no tickets.
    if (RescueLiveOps* rescue = RescueLiveOps::HasInstance() ? RescueLiveOps::Instance() : nullptr;
        rescue && rescue->IsInit())
        rescue->AddTicketPermanently(OfferTable::Of(World()).halloweenTickets);
}

} // namespace Fennick2D::Scripts
