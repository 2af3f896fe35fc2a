#include "game/shop/shop_flow.hpp"

namespace Game::Shop {

ShopFlow::ShopFlow() = default;

void ShopFlow::CheckActivePopup(Gameplay::Scripts::OfferCheck offer) {
    LiveOps::LiveOpsFlow::CheckActivePopup(offer);
}

} // namespace Game::Shop
