// The typed store's offer keys are the members' names; these pin the stored names where the order turns.
#include "data/save_key.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace Game::Gameplay::Scripts {
namespace {

TEST(SaveKey, EveryMemberIsStoredUnderItsOwnName) {
    std::set<std::string_view> names;
    for (std::int32_t i = 0; i < SaveKeyCount; ++i)
        names.insert(SaveKeyName(static_cast<SaveKey>(i)));
    EXPECT_EQ(names.size(), static_cast<std::size_t>(SaveKeyCount));
    EXPECT_FALSE(names.contains(""));

    EXPECT_EQ(SaveKeyName(SaveKey::LevelData), "LevelData");
    EXPECT_EQ(SaveKeyName(SaveKey::IsEnablePopupParkingLotPack2), "IsEnablePopupParkingLotPack2");
    EXPECT_EQ(SaveKeyName(SaveKey::TimeEnablePopupFullParkingLotPack), "TimeEnablePopupFullParkingLotPack");
    EXPECT_EQ(SaveKeyName(static_cast<SaveKey>(20)), "TimeEnablePopupBoatIsBetter");
    EXPECT_EQ(SaveKeyName(static_cast<SaveKey>(24)), "IsEnablePopupFree1Hour");
    EXPECT_EQ(SaveKeyName(static_cast<SaveKey>(27)), "IsEnablePopupHalloweenDeal");
    EXPECT_EQ(SaveKeyName(static_cast<SaveKey>(28)), "");
}

} // namespace
} // namespace Game::Gameplay::Scripts
