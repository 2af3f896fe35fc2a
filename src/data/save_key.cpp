/*
 * Turns a SaveKey into its stored text by using the enumerator's value as an index into a table of
 * names. The table and the enumeration are tied by position alone.
 */
#include "data/save_key.hpp"

#include <array>

namespace Game::Gameplay::Scripts {
namespace {

// Entry order must follow the enumeration: PopupPackEvent has value 16 and so reads the
// seventeenth string. A swapped pair would still compile, yet each key would use the other's
// stored entry.
constexpr std::array<std::string_view, SaveKeyCount> names = {
    "LevelData",
    "IsEnablePopupStarterPack",
    "TimeEnablePopupStarterPack",
    "IsEnablePopupMakeItRainPack",
    "TimeEnablePopupMakeItRainPack",
    "IsParkingLotPurchased",
    "IsEnablePopupParkingLotPack",
    "TimeEnablePopupParkingLotPack",
    "IsParkingLot2Purchased",
    "IsEnablePopupParkingLotPack2",
    "TimeEnablePopupParkingLotPack2",
    "IsEnableCoinBooster",
    "TimeEnableCoinBooster",
    "IsEnableCoinReduce",
    "HasEnableCoinReduce",
    "TimeEnableCoinReduce",
    "PopupPackEvent",
    "IsFullParkingLotPurchased",
    "IsEnablePopupFullParkingLotPack",
    "TimeEnablePopupFullParkingLotPack",
    "TimeEnablePopupBoatIsBetter",
    "IsEnablePopupBoatIsBetter",
    "TimeEnablePopupVipForLife",
    "IsEnablePopupVipForLife",
    "IsEnablePopupFree1Hour",
    "TimeEnablePopupFree1Hour",
    "TimeEnablePopupHalloweenDeal",
    "IsEnablePopupHalloweenDeal",
};

// Stops the build when a member is added or removed without changing SaveKeyCount.
static_assert(static_cast<std::int32_t>(SaveKey::IsEnablePopupHalloweenDeal) + 1 == SaveKeyCount);

} // namespace

std::string_view SaveKeyName(SaveKey key) {
    const auto index = static_cast<std::int32_t>(key);
    // The signed index lets a negative cast value be caught here, before the conversion to size_t.
    if (index < 0 || index >= SaveKeyCount) return {};
    return names[static_cast<std::size_t>(index)];
}

} // namespace Game::Gameplay::Scripts
