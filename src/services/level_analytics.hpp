// The analytics of each level played: a start, a win, a loss and a revive, each as a small JSON event
// ("LevelStart", "LevelWin", "LevelLose") and as a mission event with typed parameters ("missionStarted",
// "missionCompleted", "missionFailed", "missionRevive"). The per-level figures they carry (boosters used,
// revives, rewarded advertisements watched, attempts, starting totals) are integer counters in the
// preferences, under the member names of `AeSaveKey`, so that they survive a restart in the middle of a
// level.
//
// The level in play calls these operations at fixed moments and hands over what they read of the level at
// that moment as `LevelFigures`; the profile's figures are read here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kerb::services {

enum class AeSaveKey : std::int32_t {
    AeBoosterSort = 0,
    AeBoosterShuffle = 1,
    AeBoosterVipSlot = 2,
    AeRevive = 3,
    AeTotalRVsWatched = 4,
    AeTotalBusInit = 5,
    AeTotalCharactersInit = 6,
    AeMissionAttempt = 7,
    TimeToCompleteLiveOpsRace = 100,
    TimeToCompleteLiveOpsHalloween = 101,
    FinishLiveOpsRace = 1000,
    FinishLiveOpsHalloween = 1001,
};
[[nodiscard]] std::string_view memberName(AeSaveKey key);

enum class AeLevelFeature : std::int32_t { Basement, ConveyorBelt, MysteryCars, Cones };
[[nodiscard]] std::string_view memberName(AeLevelFeature feature);

enum class AeReviveType : std::int32_t { Coins, Rv, Free };
[[nodiscard]] std::string_view memberName(AeReviveType type);

// The counters, read and written in the preferences; a missing one reads as 0.
[[nodiscard]] std::int32_t Counter(AeSaveKey key);
void SetCounter(AeSaveKey key, std::int32_t value);
void AddToCounter(AeSaveKey key, std::int32_t amount = 1);

// What the level in play knows at the moment of a call.
struct LevelFigures {
    std::int32_t garages = 0;   // garage records of the level
    std::int32_t conveyors = 0; // belt records
    std::int32_t cones = 0;
    bool hasMysteryCars = false;
    std::int32_t carsQueuedInGarages = 0;   // still waiting in all garage records
    std::int32_t carsQueuedOnConveyors = 0; // still waiting in all belt records
    std::int32_t levelCars = 0;             // entries of the level's car list
    std::int32_t carsInGame = 0;            // standing in the car park
    std::int32_t carsInParking = 0;         // in parking spaces
    std::int32_t guestsOfParkedCars = 0;    // guests assigned to the parked cars, seated or on their way
    std::int32_t guestsWaiting = 0;         // guest colours still to board
    std::int32_t parkingSpaceInit = 0;      // open spaces
    std::int32_t totalColors = 0;
    bool resumed = false; // a saved level in progress was resumed
};

class LevelAnalytics {
  public:
    // The level's cars are about to be placed: its booster, revive and advertisement counters start at 0.
    static void ResetDataAnalytic();
    static void SendEventLevelStart(const LevelFigures& level);
    // Before the level counters advance.
    static void SendEventLevelCompleted(const LevelFigures& level);
    static void SendEventLevelFailed(const LevelFigures& level);
    // After `AeRevive` has counted this revive.
    static void SendEventLevelRevive(const LevelFigures& level, AeReviveType reviveType);

    // "Basement, ConveyorBelt, Cones, MysteryCars" as far as the level has them; empty for none.
    [[nodiscard]] static std::string GetFeatureInLevel(const LevelFigures& level);
    [[nodiscard]] static std::string AppendFeature(std::string target, AeLevelFeature feature);
    // Cars that have left the level, and guests.
    [[nodiscard]] static std::int32_t GetBusesUsedQty(const LevelFigures& level);
    [[nodiscard]] static std::int32_t GetCharactersUsedQty(const LevelFigures& level);
};

} // namespace kerb::services
