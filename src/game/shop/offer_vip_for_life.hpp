// The VIP-for-life offer: free use of the VIP-space booster, bought once and for good, offered for two
// days. In the Normal mode a won level activates it only for a player who let the first parking-space
// offer run out unbought (it was activated, is no longer available and the space was not bought), and
// only while at most two offers are available. Once bought it is neither available nor opened again,
// whatever its stored state says.
#pragma once

#include "game/shop/timed_offer.hpp"

namespace Fennick2D::Scripts {

class PopupVipForLife final : public TimedOffer {
  public:
    static constexpr std::string_view ClassName = "PopupVipForLife";
    static constexpr std::string_view PurchasedKey = "is_vip_for_life_purchased";

    explicit PopupVipForLife(kerb::engine::World& world);

    // The purchase record in the key-value save file: false when missing or unreadable; a write is on
    // disk at once.
    [[nodiscard]] static bool IsPurchased();
    static void IsPurchased(bool value);

    void CheckActivePopup() override;
    [[nodiscard]] bool IsBlocked() const override { return IsPurchased(); }
    // The record, the ended window, the hidden button and the toast; the pop-up closes 2 s later.
    void HandleBuySuccess() override;
};

// A boolean of the key-value save file: false when the key is missing or its value unreadable (logged).
[[nodiscard]] bool SavedFlag(std::string_view key);
// Stores a boolean in the key-value save file and writes the file at once.
void SaveFlagNow(std::string_view key, bool value);

} // namespace Fennick2D::Scripts
