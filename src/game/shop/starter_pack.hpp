// The starter pack: the timed offer that removes advertisements. An interstitial advertisement that is
// actually shown lets it activate, once in the lifetime of the save, while advertisements are not removed
// and at most two offers are available; its window is a day. While advertisements are removed it neither
// activates, nor opens by itself, nor counts as available; buying any product that removes them ends it.
// Its pop-up, open button and purchase button are the pattern's (game/shop/offer_popup.hpp).
#pragma once

#include "game/shop/timed_offer.hpp"

namespace Fennick2D::Scripts {

class PopupStarterPack final : public TimedOffer {
  public:
    static constexpr std::string_view ClassName = "PopupStarterPack";

    explicit PopupStarterPack(kerb::engine::World& world);

    void CheckActivePopup() override;
    [[nodiscard]] bool IsBlocked() const override;
    // Asks whether the coin-reduce offer starts; the pop-up then closes after 2 s.
    void HandleBuySuccess() override;
};

} // namespace Fennick2D::Scripts
