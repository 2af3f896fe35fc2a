/*
 * Plays the plan's two sets of games from one level seed and pairs their win rates.
 */
#include "shares.hpp"

#include "solver.hpp"

namespace levelmaker {

Shares measureShares(const Rules& rules, const Plan& plan, const LevelPlan& level) {
    return {randomWinRate(rules, plan.randomGames, level.seed),
            thinkingWinRate(rules, plan.thinkingGames, level.seed)};
}

} // namespace levelmaker
