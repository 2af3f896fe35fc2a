// Making one level from its plan entry and a seed. The cars are packed in the plan's figure; each car gets
// the end of its axis to head for so that no cars wait on each other in a ring; garages stand at spots
// along the lot's edges and a belt along its foot, with the lot cars kept clear of them. Then a designed
// play runs through the level: it sends off cars whose way is clear, giving each a colour unlike those
// parked, and lets guests of the parked cars' colours queue up until a car is full, keeping at most the
// plan's window of cars parked. That play's guests are the level's queue (so every colour has as many
// seats as guests), it breaks the cones when guests of their colour have left, and it is a winning tap
// order, which the caller checks against the rules.
#pragma once

#include "car_tables.hpp"
#include "game/level/level_records.hpp"
#include "plan.hpp"
#include "rules.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace levelmaker {

struct MadeLevel {
    Game::Gameplay::Scripts::LevelSaveData level;
    std::vector<Move> designed;
};

// None when this seed gives no level that fits the plan (the figure holds too few cars, or the designed
// play gets stuck); then `why` says which.
[[nodiscard]] std::optional<MadeLevel> makeLevel(const LevelPlan& plan, const Plan& all,
                                                 const CarTables& tables, std::uint64_t seed,
                                                 std::string* why = nullptr);

} // namespace levelmaker
