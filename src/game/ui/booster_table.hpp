// The boosters' table, "tables/boosters.json": the coin cost of every priced feature (the three boosters
// bought with coins and the revive), the share of a cost that is charged while the coin-reduce offer runs,
// how many guests one sort moves at most, and the flashes of a shuffle. It is read once per run, on first
// use; a missing or damaged table is logged, and then every cost is 0.
//
// The price rule serves every priced feature: the cost of its row, or while the coin-reduce offer runs the
// cost times the reduce factor, computed in single precision and rounded to the nearest integer with halves
// going to the even one (18 for 25, 10 for 15, 35 for 50).
#pragma once

#include "game/puzzle/gameplay_features.hpp"

#include <cstdint>
#include <string_view>

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts::Ui {

struct BoosterTable {
    static constexpr std::string_view File = "tables/boosters.json";

    SpecialFeatureTable specialFeatureConfig;
    float coinReduceFactor = 0.7F;
    // How many guests one sort moves at most.
    std::int32_t guestNeedSort = 0;
    // The shuffle shows this many rounds of random colours, each held this long (real time).
    std::int32_t shuffleFlashes = 5;
    double shuffleFlashSeconds = 0.25;

    // The run's table, read on first use.
    [[nodiscard]] static const BoosterTable& Of(kerb::engine::World& world);
};

// The plain cost of a feature; 0, with the fault logged, when its row is missing.
[[nodiscard]] std::int32_t FeatureCost(const SpecialFeatureTable& table, FeatureName feature);
// The cost after the price rule.
[[nodiscard]] std::int32_t ReducedCost(std::int32_t cost, float factor);
// What the feature costs now: reduced while the coin-reduce offer runs.
[[nodiscard]] std::int32_t FeaturePrice(kerb::engine::World& world, FeatureName feature);

// The coin payment of a feature at its price now: with too few coins the toast "Not enough coin" shows and
// nothing changes (false); otherwise the price leaves the profile, which announces the decrease.
bool PayWithCoins(kerb::engine::World& world, FeatureName feature);

} // namespace Game::Gameplay::Scripts::Ui
