/*
 * Turns the state of a level into analytics events. Callers pass a LevelFigures snapshot, the
 * profile supplies the level and the coins, and stored counters supply what has to last between
 * calls. SendEventLevelStart saves the starting totals, and the loss and revive events later
 * subtract what is left from them, so a level's start must be sent first. Start, win and loss also
 * go out as a short JSON event; a revive does not.
 */
#include "services/level_analytics.hpp"

#include "data/profile.hpp"
#include "services/monitoring_events.hpp"
#include "services/outside_services.hpp"
#include "services/service_stores.hpp"
#include "services/user_report_manager.hpp"

#include <array>

namespace kerb::services {

namespace {

using kerb::data::Profile;

// The short JSON event of a level: its displayed level and its level file.
void reportLevelEvent(std::string_view name) {
    ReportJsonEvent(name,
                    platform::Json{{"levelDisplay", Profile::LevelDisplay()}, {"level", Profile::Level()}});
}

// The figures that a loss and a revive share: what has left the level and what was used on it.
template <class Params> Params withUsed(Params p, const LevelFigures& level) {
    // Both parameter types must have these fields under the same names. The revive count is left
    // to the callers, because a loss keeps it in revive and a revive in reviveAttempt.
    p.missionId = Profile::LevelDisplay();
    p.levelId = Profile::Level();
    p.coinBalance = Profile::CoinAmount();
    p.totalBusesUsed = LevelAnalytics::GetBusesUsedQty(level);
    p.totalTilesUsed = level.parkingSpaceInit;
    p.totalCharactersUsed = LevelAnalytics::GetCharactersUsedQty(level);
    p.boosterSort = Counter(AeSaveKey::AeBoosterSort);
    p.boosterShuffle = Counter(AeSaveKey::AeBoosterShuffle);
    p.boosterVipSlot = Counter(AeSaveKey::AeBoosterVipSlot);
    p.totalRvsWatched = Counter(AeSaveKey::AeTotalRVsWatched);
    return p;
}

} // namespace

// These texts are also the keys under which Counter and SetCounter store the values, so a changed
// spelling loses the count stored under the old one.
std::string_view memberName(AeSaveKey key) {
    switch (key) {
    case AeSaveKey::AeBoosterSort:
        return "AeBoosterSort";
    case AeSaveKey::AeBoosterShuffle:
        return "AeBoosterShuffle";
    case AeSaveKey::AeBoosterVipSlot:
        return "AeBoosterVipSlot";
    case AeSaveKey::AeRevive:
        return "AeRevive";
    case AeSaveKey::AeTotalRVsWatched:
        return "AeTotalRVsWatched";
    case AeSaveKey::AeTotalBusInit:
        return "AeTotalBusInit";
    case AeSaveKey::AeTotalCharactersInit:
        return "AeTotalCharactersInit";
    case AeSaveKey::AeMissionAttempt:
        return "AeMissionAttempt";
    case AeSaveKey::TimeToCompleteLiveOpsRace:
        return "TimeToCompleteLiveOpsRace";
    case AeSaveKey::TimeToCompleteLiveOpsHalloween:
        return "TimeToCompleteLiveOpsHalloween";
    case AeSaveKey::FinishLiveOpsRace:
        return "FinishLiveOpsRace";
    case AeSaveKey::FinishLiveOpsHalloween:
        return "FinishLiveOpsHalloween";
    }
    return "?";
}

// Indexed by the enumerator's number, so the texts must stand in the order of AeLevelFeature, and
// a new feature needs its text here.
std::string_view memberName(AeLevelFeature feature) {
    constexpr std::array<std::string_view, 4> names = {"Basement", "ConveyorBelt", "MysteryCars", "Cones"};
    return names[static_cast<std::size_t>(feature)];
}

// The same rule of order holds as for the features. The returned view points to a literal, so it
// outlives the call.
std::string_view memberName(AeReviveType type) {
    constexpr std::array<std::string_view, 3> names = {"Coins", "Rv", "Free"};
    return names[static_cast<std::size_t>(type)];
}

std::int32_t Counter(AeSaveKey key) {
    return stores::GetInt(memberName(key), 0);
}
void SetCounter(AeSaveKey key, std::int32_t value) {
    stores::SetInt(memberName(key), value);
}
void AddToCounter(AeSaveKey key, std::int32_t amount) {
    SetCounter(key, Counter(key) + amount);
}

// --- figures ------------------------------------------------------------------------------------------

std::string LevelAnalytics::AppendFeature(std::string target, AeLevelFeature feature) {
    // The separator goes only between names: an empty target becomes "Basement", and adding Cones
    // then gives "Basement, Cones".
    if (!target.empty()) target += ", ";
    target += memberName(feature);
    return target;
}

std::string LevelAnalytics::GetFeatureInLevel(const LevelFigures& level) {
    std::string features;
    // Names come out in the order of these lines, and a level with none of the features gives an
    // empty text.
    if (level.garages > 0) features = AppendFeature(std::move(features), AeLevelFeature::Basement);
    if (level.conveyors > 0) features = AppendFeature(std::move(features), AeLevelFeature::ConveyorBelt);
    if (level.cones > 0) features = AppendFeature(std::move(features), AeLevelFeature::Cones);
    if (level.hasMysteryCars) features = AppendFeature(std::move(features), AeLevelFeature::MysteryCars);
    return features;
}

std::int32_t LevelAnalytics::GetBusesUsedQty(const LevelFigures& level) {
    // What has left the level is the saved starting total less all that is still there: 40 at the
    // start, with 10 in garages, 5 on conveyors, 8 in the game and 3 parked, gives 14.
    return Counter(AeSaveKey::AeTotalBusInit) - level.carsQueuedInGarages - level.carsQueuedOnConveyors -
           level.carsInGame - level.carsInParking;
}

std::int32_t LevelAnalytics::GetCharactersUsedQty(const LevelFigures& level) {
    // With 120 at the start, 6 counted with parked cars and 30 waiting, 84 are used.
    return Counter(AeSaveKey::AeTotalCharactersInit) - level.guestsOfParkedCars - level.guestsWaiting;
}

// --- events -------------------------------------------------------------------------------------------

void LevelAnalytics::ResetDataAnalytic() {
    // The attempt count and the starting totals are left alone: attempts run on over failed tries,
    // and a fresh start rewrites the totals.
    for (AeSaveKey key : {AeSaveKey::AeBoosterSort, AeSaveKey::AeBoosterShuffle, AeSaveKey::AeBoosterVipSlot,
                          AeSaveKey::AeRevive, AeSaveKey::AeTotalRVsWatched})
        SetCounter(key, 0);
}

void LevelAnalytics::SendEventLevelStart(const LevelFigures& level) {
    // Raised ahead of the check for a resumed level, so a resumed start counts as well: a stored 2
    // becomes 3.
    const std::int32_t attempt = Counter(AeSaveKey::AeMissionAttempt) + 1;
    SetCounter(AeSaveKey::AeMissionAttempt, attempt);
    reportLevelEvent("LevelStart");
    if (UserReportManager* report = UserReportManager::Instance())
        report->UpdateCustomAttributes(Profile::LevelDisplay(), CustomAttributesKey::CurrentLevel);
    // A resumed level keeps the starting totals of its first start.
    if (level.resumed) return;
    // Queued cars are added to those of the level itself, such as 10 + 5 + 25 = 40;
    // GetBusesUsedQty later subtracts from this total.
    const std::int32_t buses = level.carsQueuedInGarages + level.carsQueuedOnConveyors + level.levelCars;
    SetCounter(AeSaveKey::AeTotalBusInit, buses);
    SetCounter(AeSaveKey::AeTotalCharactersInit, level.guestsWaiting);
    MonitoringEvents::LogMissionStarted({.missionId = Profile::LevelDisplay(),
                                         .levelId = Profile::Level(),
                                         .missionAttempt = attempt,
                                         .totalBuses = buses,
                                         .totalCharacters = level.guestsWaiting,
                                         .totalTiles = level.parkingSpaceInit,
                                         .totalColors = level.totalColors,
                                         .coinBalance = Profile::CoinAmount(),
                                         .featureInLevel = GetFeatureInLevel(level)});
}

void LevelAnalytics::SendEventLevelCompleted(const LevelFigures& level) {
    // A win ends the run of attempts, so the next start reports 1; a loss leaves the count
    // standing.
    SetCounter(AeSaveKey::AeMissionAttempt, 0);
    reportLevelEvent("LevelWin");
    MonitoringEvents::LogMissionCompleted({.missionId = Profile::LevelDisplay(),
                                           .levelId = Profile::Level(),
                                           .coinBalance = Profile::CoinAmount(),
                                           .boosterSort = Counter(AeSaveKey::AeBoosterSort),
                                           .boosterShuffle = Counter(AeSaveKey::AeBoosterShuffle),
                                           .boosterVipSlot = Counter(AeSaveKey::AeBoosterVipSlot),
                                           .revive = Counter(AeSaveKey::AeRevive),
                                           .totalTilesUsed = level.parkingSpaceInit,
                                           .totalRvsWatched = Counter(AeSaveKey::AeTotalRVsWatched),
                                           .featureInLevel = GetFeatureInLevel(level)});
}

void LevelAnalytics::SendEventLevelFailed(const LevelFigures& level) {
    // Comes first, so the events below are built from the profile as this call leaves it.
    Profile::FailLevel(true);
    reportLevelEvent("LevelLose");
    MissionFailedParams p = withUsed(MissionFailedParams{}, level);
    p.revive = Counter(AeSaveKey::AeRevive);
    MonitoringEvents::LogMissionFailed(p);
}

void LevelAnalytics::SendEventLevelRevive(const LevelFigures& level, AeReviveType reviveType) {
    MissionReviveParams p = withUsed(MissionReviveParams{}, level);
    // Only read here: the current revive is included if the counter was raised before this call.
    p.reviveAttempt = Counter(AeSaveKey::AeRevive);
    p.buttonClicked = memberName(reviveType);
    MonitoringEvents::LogMissionRevive(p);
}

} // namespace kerb::services
