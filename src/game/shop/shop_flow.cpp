#include "game/shop/shop_flow.hpp"

namespace Game::Shop {

ShopFlow::ShopFlow() = default;

} // namespace Game::Shop
