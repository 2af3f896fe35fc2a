// The full-car-park offer: every parking space for good, offered for eight hours, at one of two prices
// (the cheaper once the first space was bought). It follows the two one-space offers and activates twice
// at most, without the cap: first (state 1) on a won level after the first parking-space offer was shown
// by itself and is closed (its window over, or bought); then (state 3) after the second offer was shown,
// is closed and was not bought. Each activation opens by itself once (states 2 and 4), with a new window.
// No activation happens while the next displayed level is below 5 or is 10.
#pragma once

#include "game/shop/timed_offer.hpp"

namespace Fennick2D::Scripts {

class PopupParkingLotUltimatePack final : public TimedOffer {
  public:
    static constexpr std::string_view ClassName = "PopupParkingLotUltimatePack";
    // The product entries of the two prices: the lower once the first space was bought, else the full one.
    static constexpr std::string_view Config1 = "FullParkingSlot2";
    static constexpr std::string_view Config2 = "FullParkingSlot1";

    explicit PopupParkingLotUltimatePack(kerb::engine::World& world);

    void CheckActivePopup() override;
    [[nodiscard]] bool IsBlocked() const override;
    // State 1 shows as 2, state 3 as 4.
    [[nodiscard]] std::optional<std::int32_t> ShownState(std::int32_t state) const override;
    // State 2 or 4 and the window runs.
    [[nodiscard]] bool CheckCanOpenPopup() const;
    [[nodiscard]] std::string_view PackConfig() const override;
    void HandleBuySuccess() override;
};

} // namespace Fennick2D::Scripts
