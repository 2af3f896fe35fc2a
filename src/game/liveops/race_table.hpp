// The race's tuning, "tables/race.json" in the assets, read when the race manager starts: the race's
// length, the step tables of the simulated racers, the three place rewards with their gift-box pictures
// and the first names the simulated racers draw from.
//
//   { "countdownTime": 172800,
//     "winLevelCondition":  { "additionValues": [0, 1, 2], "percent": [3, 4, 3] },
//     "loseLevelCondition": { "additionValues": [0, 1, 2], "percent": [1, 1, 1] },
//     "rewards": [ { "reward": 300, "giftBox": { "art": "art/ui/race/giftbox_gold.svg", "size": [420, 420] }
//     },
//                  ... three entries, for places 1, 2 and 3 ],
//     "names": [ "Mia", ... at least four ] }
#pragma once

#include "engine/core/world.hpp"
#include "engine/render/sprite.hpp"
#include "game/liveops/race_records.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::LiveOps {

// One place's reward: its coins in a gift box showing its picture.
struct RaceLiveOpsReward {
    std::optional<kerb::engine::Sprite> giftBox;
    std::int32_t reward = 0;
};

struct RaceTable {
    static constexpr std::string_view File = "tables/race.json";
    static constexpr std::size_t Places = 3;

    // The race's length in seconds (900 unless the table says otherwise).
    std::int32_t countdownTime = 900;
    // The step table of each simulated racer on a won level.
    RaceCondition winLevelCondition;
    // A second step table; nothing reads it.
    RaceCondition loseLevelCondition;
    // The rewards of places 1, 2 and 3, in this order.
    std::array<RaceLiveOpsReward, Places> RaceLiveOpsRewards;
    // The simulated racers' first names, in their fixed order.
    std::vector<std::string> names;

    // Reads the table from the world's assets and names its pictures with the world's art (when it draws).
    // None, with the reason logged naming the file, when it is missing or breaks a rule above: three
    // rewards, step tables with a weight above 0, a length above 0 and at least four names.
    [[nodiscard]] static std::optional<RaceTable> Load(kerb::engine::World& world);
    [[nodiscard]] static std::optional<RaceTable> FromJson(const kerb::platform::Json& json);
};

} // namespace Game::LiveOps
