// The coin cost of each priced feature: the boosters and the revive. The level in play holds the table;
// the booster and revive screens price their buttons from it.
#pragma once

#include "game/level/enum_names.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Game::Gameplay::Scripts {

enum class FeatureName : std::int32_t { SortGuest, ShuffleCar, VipParking, Revive };

template <> struct EnumNames<FeatureName> {
    static constexpr std::string_view type = "FeatureName";
    static constexpr std::array<std::string_view, 4> members = {"SortGuest", "ShuffleCar", "VipParking",
                                                                "Revive"};
};

struct FeatureInfo {
    FeatureName featureName = FeatureName::SortGuest;
    std::int32_t cost = 0;
};

struct SpecialFeatureTable {
    std::vector<FeatureInfo> features;

    // The first row of that name, or none.
    [[nodiscard]] const FeatureInfo* GetSpecialFeature(FeatureName name) const {
        for (const FeatureInfo& f : features)
            if (f.featureName == name) return &f;
        return nullptr;
    }
};

} // namespace Game::Gameplay::Scripts
