// The boat offer: a timed pack for two days that works only in a game mode other than Normal. Normal is
// the game's only mode and nothing calls its activation rule, so it stays dormant and its open button hides
// at every scene start. Its purchase is kept for good in the key-value save file under
// "is_boat_is_better_purchased" (a departing full car then shows its payment as floating coins).
#pragma once

#include "game/shop/offer_popup.hpp"
#include "game/shop/timed_offer.hpp"

namespace Fennick2D::Scripts {

class PopupBoatIsBetter final : public TimedOffer {
  public:
    static constexpr std::string_view ClassName = "PopupBoatIsBetter";
    static constexpr std::string_view PurchasedKey = "is_boat_is_better_purchased";

    explicit PopupBoatIsBetter(kerb::engine::World& world);

    // False when missing or unreadable; a write is on disk at once.
    [[nodiscard]] static bool IsBoatIsBetterPurchased();
    static void IsBoatIsBetterPurchased(bool value);

    void CheckActivePopup() override;
    // Bought, or the Normal mode.
    [[nodiscard]] bool IsBlocked() const override;
    void HandleBuySuccess() override;
};

// The boat offer's open button: in the Normal mode it hides at once and does nothing else.
class BtnOpenPopupBoatIsBetter final : public OfferOpenButton {
  public:
    static constexpr std::string_view ClassName = "BtnOpenPopupBoatIsBetter";

    void start() override;
};

} // namespace Fennick2D::Scripts
