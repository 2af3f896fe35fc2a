#include "game/shop/offer_halloween_deal.hpp"

#include "game/puzzle/level_flow.hpp"
#include "game/shop/offer_table.hpp"
#include "platform/local_stores.hpp"
#include "platform/typed_store.hpp"

#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

PopupHalloweenDeal::PopupHalloweenDeal(kerb::engine::World& world)
    : TimedOffer(world, {.name = ClassName,
                         .stateKey = SaveKey::IsEnablePopupHalloweenDeal,
                         .timeKey = SaveKey::TimeEnablePopupHalloweenDeal,
                         .timeDuration = 172800,
                         .enableEvent = EventType::EnablePopupHalloweenDeal,
                         .disableEvent = EventType::DisablePopupHalloweenDeal,
                         .check = OfferCheck::PopupHalloweenDeal,
                         .closeAfterGrantSeconds = 0.5}) {}

void PopupHalloweenDeal::CleanData() {
    if (auto* store = kerb::platform::LocalStores::Of(World()).typedStore) {
        store->erase(Game::Gameplay::Scripts::SaveKeyName(SaveKey::IsEnablePopupHalloweenDeal));
        store->erase(Game::Gameplay::Scripts::SaveKeyName(SaveKey::TimeEnablePopupHalloweenDeal));
    }
}

void PopupHalloweenDeal::HandleBuySuccess() {
    EndByPurchase();
    ShowPurchaseCompleted(World());
    // Only while the rescue event runs: started, neither out of time nor finished, and initialised.
    auto& flow = Game::Gameplay::Scripts::LevelFlow::Of(World());
    if (!flow.RescueTakesWin()) return;
    // The rescue event takes tickets through its manager, which this layer cannot reach yet.
    spdlog::error("the rescue event runs but cannot take the Halloween deal's {} tickets",
                  OfferTable::Of(World()).halloweenTickets);
}

} // namespace Fennick2D::Scripts
