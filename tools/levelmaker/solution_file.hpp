// A level's winning tap order as a play test reads it: one entry per tap, naming the car by its index in
// the level's "CarInfo" list ("car"), or by garage or belt and its position in that queue ("garage" or
// "belt" with "queue"), with the car's colour and size and where it stands when it is tapped (a garage's
// car at the garage's exit, a belt's car at the middle of a stretch of its ride with a clear way), so that
// the test can find it in the game's state and tap it on the screen.
#pragma once

#include "lot_geometry.hpp"
#include "rules.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace levelmaker {

[[nodiscard]] nlohmann::ordered_json solutionJson(const std::string& level, const Rules& rules,
                                                  const std::vector<Move>& taps);
// The taps of a solution file; throws nlohmann::json::exception on a malformed one.
[[nodiscard]] std::vector<Move> solutionTaps(const nlohmann::ordered_json& solution);

} // namespace levelmaker
