// The shop's and the offers' component types as the layouts name them, with their fields.
#pragma once

#include "engine/ui/layout.hpp"

namespace Game::Shop {

void registerShopTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::Shop
