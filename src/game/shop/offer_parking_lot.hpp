// The first parking-space offer: one more parking space for good, offered for two days. A won level in the
// Normal mode activates it, once in the life of the save and without the cap on available offers, when the
// next displayed level is 5 or more but neither 10 nor 30 and the whole car park has not been bought. The
// later parking offers key their own activation to it: `CheckCanOpenPopup` (shown by itself and the window
// runs) holds them back, and the VIP-for-life offer asks `IsActivated`.
#pragma once

#include "game/shop/timed_offer.hpp"

namespace Fennick2D::Scripts {

class PopupParkingLotPack final : public TimedOffer {
  public:
    static constexpr std::string_view ClassName = "PopupParkingLotPack";

    explicit PopupParkingLotPack(kerb::engine::World& world);

    void CheckActivePopup() override;
    // The whole car park or this space was bought.
    [[nodiscard]] bool IsBlocked() const override;
    // The state is not 0.
    [[nodiscard]] bool IsActivated() const;
    // State 2 and the window runs; a bought pack (its moment emptied) counts as closed.
    [[nodiscard]] bool CheckCanOpenPopup() const;
    // Opens the pop-up once more when play runs, in state 2, without testing the window.
    void ForceReOpenPopup();
    // Opens the space in the level in play and records the level; ends the offer with the toast.
    void HandleBuySuccess() override;
};

// The window of `offer` runs and its state is one of `states`: the offer was shown by itself and is on show.
[[nodiscard]] bool ShownAndRunning(const TimedOffer& offer, std::initializer_list<std::int32_t> states);
// The whole car park was bought: no parking offer activates, opens or counts.
[[nodiscard]] bool FullCarParkBought();
// The grant shared by the parking offers after their space was opened: the moment emptied, the disable
// event and the toast.
void EndParkingOffer(TimedOffer& offer);

} // namespace Fennick2D::Scripts
