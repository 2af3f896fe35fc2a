// The offers' open buttons as the layouts name them (the pattern's and those of the one-hour pass and the
// boat offer), the in-level coin offers' manager, icons, column and pop-ups, and the lookup of the offer a
// layout names. Called from the shop's registration.
#pragma once

#include "engine/ui/layout.hpp"

namespace Fennick2D::Scripts {
class TimedOffer;
}

namespace Game::Shop {

// The registered offer that the field "offer" names; an error naming the layout's file when there is none.
[[nodiscard]] Fennick2D::Scripts::TimedOffer& linkedOffer(kerb::engine::Object& object,
                                                          const kerb::engine::LayoutFields& fields);

void registerOfferTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::Shop
