// The kinds of event that the global event bus carries: coin changes, the offer buttons' switches, the
// coin offers' checks, the cones' guest count and cars arriving at their spaces.
#pragma once

#include <cstddef>

namespace kerb::data {

enum class EventType {
    CoinAmountChanged,
    EnablePopupStarterPack,
    DisablePopupStarterPack,
    EnablePopupMakeItRainPack,
    DisablePopupMakeItRainPack,
    EnablePopupParkingLotPack,
    DisablePopupParkingLotPack,
    EnablePopupParkingLotPack2,
    DisablePopupParkingLotPack2,
    CheckShowCoinBoosterEvent,
    CheckShowCoinReduceEvent,
    CoinReduceEvent,
    GuestStatistical,
    CarEnterParking,
    EnablePopupFullParkingLotPack,
    DisablePopupFullParkingLotPack,
    // In these two pairs Disable comes first.
    DisablePopupBoatIsBetter,
    EnablePopupBoatIsBetter,
    DisablePopupVipForLife,
    EnablePopupVipForLife,
    EnablePopupFree1Hour,
    DisablePopupFree1Hour,
    EnablePopupHalloweenDeal,
    DisablePopupHalloweenDeal,
};

inline constexpr std::size_t EventTypeCount = 24;
static_assert(static_cast<std::size_t>(EventType::DisablePopupHalloweenDeal) + 1 == EventTypeCount);

} // namespace kerb::data
