// The Halloween deal: a timed pack for two days whose purchase also gives tickets of the rescue event
// while that event runs. Its activation rule is empty, so in this game it never activates by itself; its
// availability, automatic opening, reset and grant work once its state and moment are set.
#pragma once

#include "game/shop/timed_offer.hpp"

namespace Fennick2D::Scripts {

class PopupHalloweenDeal final : public TimedOffer {
  public:
    static constexpr std::string_view ClassName = "PopupHalloweenDeal";

    explicit PopupHalloweenDeal(kerb::engine::World& world);

    // Does nothing: the deal is dormant.
    void CheckActivePopup() override {}
    // Deletes both keys; nothing calls it.
    void CleanData();
    // The moment emptied, the button hidden, the toast, and the tickets while the rescue event runs; the
    // pop-up closes 0.5 s later.
    void HandleBuySuccess() override;
};

} // namespace Fennick2D::Scripts
