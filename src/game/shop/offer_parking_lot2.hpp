// The second parking-space offer: one more space on top of the first, offered for two days. A won level in
// the Normal mode activates it, once in the life of the save and without the cap, for a player who bought
// the first space at least five displayed levels earlier and has reached displayed level 30, while neither
// the first offer nor the full-car-park offer is on show. At displayed level 30, while the first offer is
// on show unbought, its pop-up's enabling reopens the first offer's pop-up instead.
#pragma once

#include "game/shop/timed_offer.hpp"

namespace Fennick2D::Scripts {

class PopupParkingLotPack2 final : public TimedOffer {
  public:
    static constexpr std::string_view ClassName = "PopupParkingLotPack2";

    explicit PopupParkingLotPack2(kerb::engine::World& world);

    void CheckActivePopup() override;
    // The whole car park or this space was bought.
    [[nodiscard]] bool IsBlocked() const override;
    // State 2 and the window runs.
    [[nodiscard]] bool CheckCanOpenPopup() const;
    void CheckNeedAutoOpenPopup() override;
    void HandleBuySuccess() override;
};

} // namespace Fennick2D::Scripts
