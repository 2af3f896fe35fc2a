// How many players of each kind win a level: the seeded random tappers and thinking players of the plan,
// measured the same way by the maker when it picks an attempt and by the checks of the committed levels.
#pragma once

#include "plan.hpp"
#include "rules.hpp"

namespace levelmaker {

struct Shares {
    double random = 0;
    double thinking = 0;
};

// Seeded by the level's plan seed, so the same level file gives the same shares.
[[nodiscard]] Shares measureShares(const Rules& rules, const Plan& plan, const LevelPlan& level);

} // namespace levelmaker
