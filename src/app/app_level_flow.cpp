/*
 * Passes the puzzle's level events on to analytics, the user profile, advertisements and game
 * services. For each start, completion, failure or revive it takes a fresh snapshot of the level
 * and hands it to the analytics call of the same name. Because the snapshot is read from live
 * objects, a call must come while the level still holds the state to be reported. The other
 * services are looked up at each call, and a call whose service is absent does nothing beyond, at
 * most, a log line.
 */
#include "app/app_level_flow.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "platform/local_stores.hpp"
#include "platform/settings.hpp"
#include "services/advertisements.hpp"
#include "services/network_providers.hpp"
#include "services/user_report_manager.hpp"

#include <cmath>
#include <spdlog/spdlog.h>

namespace kerb::app {

namespace gs = Game::Gameplay::Scripts;

namespace {

// The setting that names the leaderboard, and below it the board used when no name is set.
constexpr std::string_view leaderboardSetting = "leaderboardHighestLevel";
constexpr std::string_view leaderboardDefault = "highest_level";

// Adds up the cars inside the records, not the records: garages holding 3, 0 and 2 cars give 5.
template <class Records> std::int32_t queuedCars(const Records& records) {
    std::size_t n = 0;
    for (const auto& r : records)
        n += r.cars.size();
    return static_cast<std::int32_t>(n);
}

// Counts only handles that still point at something, so three handles with one empty give 2.
template <class Handles> std::int32_t liveCount(const Handles& handles) {
    std::int32_t n = 0;
    for (const auto& h : handles)
        if (h) ++n;
    return n;
}

} // namespace

// Combines the scene's own lists with the parking lot's current state. The casts narrow container
// sizes to the 32-bit fields of the figures.
services::LevelFigures figuresOf(const gs::Gameplay& gameplay) {
    services::LevelFigures f;
    f.garages = static_cast<std::int32_t>(gameplay.garages.size());
    f.conveyors = static_cast<std::int32_t>(gameplay.conveyors.size());
    f.cones = static_cast<std::int32_t>(gameplay.cones.size());
    f.hasMysteryCars = gameplay.hasMysteryCars;
    f.carsQueuedInGarages = queuedCars(gameplay.garages);
    f.carsQueuedOnConveyors = queuedCars(gameplay.conveyors);
    f.levelCars = static_cast<std::int32_t>(gameplay.cars.size());
    f.guestsWaiting = static_cast<std::int32_t>(gameplay.guest.size());
    f.totalColors = gameplay.totalColors;
    f.resumed = gs::SavedPlayingLevel::HasSaveData();
    // Without a parking lot these fields keep the values they were constructed with.
    if (const auto* lot = gs::ParkingLotManager::Instance()) {
        f.carsInGame = liveCount(lot->CarsInGame());
        f.carsInParking = liveCount(lot->CarInParking());
        f.parkingSpaceInit = lot->parkingSpaceInit;
        // Starts from the field's initial value and adds the guests of each parked car, skipping
        // empty handles as the count above does.
        for (const auto& car : lot->CarInParking())
            if (car) f.guestsOfParkedCars += car->CurrentGuest();
    }
    return f;
}

// --- analytics -----------------------------------------------------------------------------------------

void AppLevelFlow::ResetDataAnalytic(gs::Gameplay& /*gameplay*/) {
    services::LevelAnalytics::ResetDataAnalytic();
}

void AppLevelFlow::SendEventLevelStart(gs::Gameplay& gameplay) {
    services::LevelAnalytics::SendEventLevelStart(figuresOf(gameplay));
}

void AppLevelFlow::SendEventLevelCompleted(gs::Gameplay& gameplay) {
    services::LevelAnalytics::SendEventLevelCompleted(figuresOf(gameplay));
}

void AppLevelFlow::SendEventLevelFailed(gs::Gameplay& gameplay) {
    services::LevelAnalytics::SendEventLevelFailed(figuresOf(gameplay));
}

// The cast goes by number and checks nothing, so a value added or moved in one enumeration has to
// be matched in the other.
void AppLevelFlow::SendEventLevelRevive(gs::Gameplay& gameplay, gs::AeReviveType reviveType) {
    // The two enumerations name the same three ways of paying, in the same order.
    services::LevelAnalytics::SendEventLevelRevive(figuresOf(gameplay),
                                                   static_cast<services::AeReviveType>(reviveType));
}

// An unknown key is logged and dropped. Values are rounded to the nearest whole number with halves
// away from zero, so 12.5 is reported as 13 and -12.5 as -13.
void AppLevelFlow::UpdateCustomAttributes(std::string_view key, double value) {
    const auto attribute = services::customAttributesKeyNamed(key);
    if (!attribute) {
        spdlog::error("there is no profile attribute named {}; {} is not reported", key, value);
        return;
    }
    if (auto* report = services::UserReportManager::Instance())
        report->UpdateCustomAttributes(static_cast<std::int32_t>(std::lround(value)), *attribute);
}

// --- advertisements and the leaderboard ----------------------------------------------------------------

void AppLevelFlow::ShowInterstitial(std::string_view placement) {
    if (auto* ads = services::Advertisements::Instance()) ads->ShowInterstitial(placement);
}

// `done` is handed over only when there are game services; otherwise the score is logged and the
// callback is not called.
void AppLevelFlow::SubmitScore(std::int64_t score, SubmitDone done) {
    platform::GameServices* games = services::NetworkProviders::Of(world_).gameServices;
    if (!games) {
        spdlog::warn("there are no game services; the score {} is not submitted", score);
        return;
    }
    // The board name is read at each submission, and the default also covers a world without
    // settings.
    const platform::Settings* settings = platform::LocalStores::Of(world_).settings;
    const std::string board = settings ? settings->getString(leaderboardSetting, leaderboardDefault)
                                       : std::string(leaderboardDefault);
    games->submitScore(board, score, std::move(done));
}

} // namespace kerb::app
