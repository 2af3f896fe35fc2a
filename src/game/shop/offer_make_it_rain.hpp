// The make-it-rain offer: a timed coin pack for half a day. A won level activates it, once in the life of
// the save, once the next displayed level is 10 or more and at most two offers are available. The removal
// of advertisements plays no part in it. Its purchase (the base grant ends the offer, for this product)
// asks whether the coin-reduce offer starts, and the pop-up closes 2 s later.
#pragma once

#include "game/shop/timed_offer.hpp"

namespace Fennick2D::Scripts {

class PopupMakeItRain final : public TimedOffer {
  public:
    static constexpr std::string_view ClassName = "PopupMakeItRain";

    explicit PopupMakeItRain(kerb::engine::World& world);

    void CheckActivePopup() override;
    void HandleBuySuccess() override;
};

} // namespace Fennick2D::Scripts
