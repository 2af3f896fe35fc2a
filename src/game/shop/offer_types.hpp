// The named offers' own component types as the layouts name them: the open buttons that differ from the
// pattern's (the one-hour pass's and the boat offer's) and the in-level coin offers' manager, icons, column
// and pop-ups. Called from the shop's registration.
#pragma once

#include "engine/ui/layout.hpp"

namespace Game::Shop {

void registerOfferTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::Shop
