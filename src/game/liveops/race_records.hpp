// The race's records: the racers, the saved race and the weighted step table, with the saved race's JSON
// form. The race is stored as text under "race_live_ops" in the key-value save file:
//
//   {"StartTime":1709647629,"RacePlayerDatas":[{"IsReal":false,"Name":"Mia","LevelPassed":3,"Order":0},
//    ...,{"IsReal":true,"Name":null,"LevelPassed":2,"Order":1}],"IsCompleted":false}
//
// Members are written in this order; a reader ignores members it does not know and keeps the default of a
// missing one. A text that is not such an object, a member of the wrong kind, or a racer list that does not
// hold exactly five racers, exactly one of them the player, is no race record.
#pragma once

#include "platform/json_io.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::engine {
class Random;
}

namespace Game::LiveOps {

struct RaceCondition;

// One racer.
struct RacePlayerData {
    // The order of a racer that has not moved yet.
    static constexpr std::int32_t NotMoved = 100;

    // True for the player, false for a simulated racer.
    bool IsReal = false;
    // A simulated racer's first name; none for the player.
    std::optional<std::string> Name;
    // Steps made, 0 to `RaceLiveOpsData::Finish`.
    std::int32_t LevelPassed = 0;
    // Arrival order among the racers on the same step; `NotMoved` until the racer first moves.
    std::int32_t Order = NotMoved;

    bool operator==(const RacePlayerData&) const = default;
};

// The saved race.
struct RaceLiveOpsData {
    static constexpr std::size_t Racers = 5;
    // The steps of the finish, one per won level.
    static constexpr std::int32_t Finish = 30;

    // Seconds of the device's local date and time when the race started.
    std::int64_t StartTime = 0;
    // The racers, kept in ranking order after every ranking.
    std::vector<RacePlayerData> RacePlayerDatas;
    // The player reached the finish.
    bool IsCompleted = false;

    bool operator==(const RaceLiveOpsData&) const = default;

    [[nodiscard]] std::string ToJson() const;
    // None when the text is no race record (see above).
    [[nodiscard]] static std::optional<RaceLiveOpsData> FromJson(std::string_view text);

    // Sorts the racers into ranking order: steps from high to low, then order from low to high, stable.
    void Rank();
    // The player's index in ranking order (0 = first place) after ranking; 4 when no racer is the player.
    [[nodiscard]] std::int32_t PositionOfPlayer();
    // A won level: every racer not yet at the finish moves, in the current ranking order; the player one
    // step, each simulated racer a step drawn from `condition` (capped at the finish). A racer that moves
    // takes the order after the highest order already on its new step (racers that have not moved yet do
    // not count), so the first to arrive ranks ahead; a racer that draws 0 keeps its order.
    void UpdateRaceData(RaceCondition& condition, kerb::engine::Random& random);
    // The player's record; none when absent.
    [[nodiscard]] RacePlayerData* Player();
    [[nodiscard]] const RacePlayerData* Player() const;
};

// A weighted step table: step `additionValues[i]` is drawn with weight `percent[i]`.
struct RaceCondition {
    std::vector<std::int32_t> additionValues = {0, 0, 0};
    std::vector<std::int32_t> percent = {0, 0, 0};
    // The drawing list, built from the two arrays on the first draw and kept; not stored.
    std::vector<std::int32_t> listValue;

    // One step: a uniform pick from the drawing list. An empty list (no weight above 0) is a set-up error:
    // it is logged and the step is 0.
    [[nodiscard]] std::int32_t GetAdditionValue(kerb::engine::Random& random);
    // None (logged, naming `what`) unless the JSON is {"additionValues": [...], "percent": [...]} with
    // arrays of the same length of whole numbers, weights not below 0 and at least one above 0.
    [[nodiscard]] static std::optional<RaceCondition> FromJson(const kerb::platform::Json& json,
                                                               std::string_view what);
};

} // namespace Game::LiveOps
