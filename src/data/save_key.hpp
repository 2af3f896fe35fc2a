// The keys of the offer states, offer start times and purchase flags in the typed save store. A key is
// stored as the member's name, never its number, so renaming a member changes the stored key.
#pragma once

#include <cstdint>
#include <string_view>

namespace Game::Gameplay::Scripts {

enum class SaveKey : std::int32_t {
    LevelData,
    IsEnablePopupStarterPack,
    TimeEnablePopupStarterPack,
    IsEnablePopupMakeItRainPack,
    TimeEnablePopupMakeItRainPack,
    IsParkingLotPurchased,
    IsEnablePopupParkingLotPack,
    TimeEnablePopupParkingLotPack,
    IsParkingLot2Purchased,
    IsEnablePopupParkingLotPack2,
    TimeEnablePopupParkingLotPack2,
    IsEnableCoinBooster,
    TimeEnableCoinBooster,
    IsEnableCoinReduce,
    HasEnableCoinReduce,
    TimeEnableCoinReduce,
    PopupPackEvent,
    IsFullParkingLotPurchased,
    IsEnablePopupFullParkingLotPack,
    TimeEnablePopupFullParkingLotPack,
    // From here on an offer's time key comes before its state key.
    TimeEnablePopupBoatIsBetter,
    IsEnablePopupBoatIsBetter,
    TimeEnablePopupVipForLife,
    IsEnablePopupVipForLife,
    IsEnablePopupFree1Hour,
    TimeEnablePopupFree1Hour,
    TimeEnablePopupHalloweenDeal,
    IsEnablePopupHalloweenDeal,
};

inline constexpr std::int32_t SaveKeyCount = 28;

// The store key of a member: its name. Empty for a value outside the enumeration.
[[nodiscard]] std::string_view SaveKeyName(SaveKey key);

} // namespace Game::Gameplay::Scripts
