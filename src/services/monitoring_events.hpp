// Analytics events with typed parameters: named events sent to the parameter-event service, and its user
// properties. Every event ends with "timeSinceInstall", the whole seconds since the install time that the
// first run stored (0 until it is stored). `MonitoringEvents` also keeps the first-run flag, the install
// time, the attribution ids and the map from an advertisement network's name to its short provider code.
//
// The class is static; its state is per run (the world's statics), its stored values are in the preferences.
// The texts that name outside parties (the mediation vendor, its adapter prefix, the provider-code prefix,
// the social service, the engine maker and the attribution service) are settings.
#pragma once

#include "platform/ad_network.hpp"

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace kerb::services {

// The advertisement formats; analytics send the member names as text.
enum class AdType { BANNERS, INTERSTITIAL, REWARDED_VIDEO, APP_OPEN };
[[nodiscard]] std::string_view memberName(AdType type);
[[nodiscard]] platform::AdFormat toFormat(AdType type);

// One parameter: a name, a value of any type, and that type. Only text, 16-, 32- and 64-bit integers and
// 32- and 64-bit floats can be sent.
struct EventParameter {
    std::string name;
    std::any value;
    std::type_index valueType = typeid(void);

    template <class T> static EventParameter Make(std::string name, T value) {
        return {std::move(name), std::any(std::move(value)), typeid(T)};
    }
};

struct WaterfallItem {
    std::string adNetwork;
    std::int32_t rank = 0;
    std::int32_t latency = 0; // milliseconds
};

struct MissionStartedParams {
    std::int32_t missionId = 0, levelId = 0, missionAttempt = 0, totalBuses = 0, totalCharacters = 0,
                 totalTiles = 0, totalColors = 0, coinBalance = 0;
    std::string featureInLevel;
};
struct MissionCompletedParams {
    std::int32_t missionId = 0, levelId = 0, coinBalance = 0, boosterSort = 0, boosterShuffle = 0,
                 boosterVipSlot = 0, revive = 0, totalTilesUsed = 0, totalRvsWatched = 0;
    std::string featureInLevel;
};
struct MissionFailedParams {
    std::int32_t missionId = 0, levelId = 0, coinBalance = 0, totalBusesUsed = 0, totalTilesUsed = 0,
                 totalCharactersUsed = 0, boosterSort = 0, boosterShuffle = 0, boosterVipSlot = 0, revive = 0,
                 totalRvsWatched = 0;
};
struct MissionReviveParams {
    std::int32_t missionId = 0, levelId = 0, reviveAttempt = 0, coinBalance = 0, totalBusesUsed = 0,
                 totalTilesUsed = 0, totalCharactersUsed = 0, boosterSort = 0, boosterShuffle = 0,
                 boosterVipSlot = 0;
    std::string buttonClicked;
    std::int32_t totalRvsWatched = 0;
};
struct LiveOpsStartParams {
    std::int32_t missionId = 0, eventId = 0;
    std::string eventName;
    std::int32_t totalMilestones = 0;
    std::string eventCurrency;
};
struct LiveOpsFinishParams {
    std::int32_t missionId = 0, eventId = 0;
    std::string eventName;
    std::int32_t totalMilestones = 0, passedMilestones = 0;
    std::string eventCurrency;
    std::int32_t timeToComplete = 0, leaderboardPosition = 0;
};
struct LiveOpsMilestoneParams {
    std::int32_t missionId = 0, eventId = 0;
    std::string eventName;
    std::int32_t totalMilestones = 0, reachedMilestone = 0;
    std::string eventCurrency;
    std::int32_t timeToComplete = 0;
};

class MonitoringEvents {
  public:
    static constexpr std::string_view IsFirstRunKey = "is_first_run";
    static constexpr std::string_view InstallTimeStampKey = "install_timestamp";

    // First-run handling, user properties and "game_started". Once per run, from the remote configuration's
    // start.
    static void Initialize();

    // "is_first_run": 1 (the default) until `Initialize` has run once.
    [[nodiscard]] static bool IsFirstRun();
    static void IsFirstRun(bool value);
    // The local clock's tick count (100 ns since the year 1) at the first run; 0 until stored.
    [[nodiscard]] static std::int64_t InstallTimeStamp();
    static void InstallTimeStamp(std::int64_t ticks);
    // Whole seconds since the install time, cut to 32 bits; 0 while no install time is stored.
    [[nodiscard]] static std::int32_t TimeSinceInstall();
    // The local clock's tick count now.
    [[nodiscard]] static std::int64_t LocalTicks();

    // Made on first use and kept.
    [[nodiscard]] static std::string AttributionExternalId();
    [[nodiscard]] static std::string AttributionId();
    // Stores the id and, once `Initialize` has run, sets the user property.
    static void AttributionId(std::string_view id);

    static void SetConsent(bool hasConsent);

    // Writes the log line and sends the event, its parameters in the order given. A parameter of a type that
    // cannot be sent throws std::bad_cast before anything is sent.
    static void Log(std::string_view eventName, const std::vector<EventParameter>& parameters);

    [[nodiscard]] static std::string MapAdNetwork(std::string_view name);
    [[nodiscard]] static std::string AlignAdapterClassName(std::string_view adapterClassName);

    static void LogAdRequest(AdType adType);
    static void LogAdShow(AdType adType, std::string_view networkName, double revenue,
                          std::string_view placement);
    static void LogAdIsReady(AdType adType, std::string_view networkName, bool isReady);
    static void LogAdDisplayTime(AdType adType, std::string_view networkName, std::int32_t seconds,
                                 std::string_view placement);
    static void LogAdImpression(AdType adType, const platform::AdInfo& ad);
    static void LogAdLoadedResponseInfo(AdType adType, const std::optional<platform::AdWaterfall>& waterfall);
    static void LogMissionStarted(const MissionStartedParams& p);
    static void LogMissionCompleted(const MissionCompletedParams& p);
    static void LogMissionFailed(const MissionFailedParams& p);
    static void LogMissionRevive(const MissionReviveParams& p);
    static void LogLiveOpsStart(const LiveOpsStartParams& p);
    static void LogLiveOpsFinish(const LiveOpsFinishParams& p);
    static void LogLiveOpsMilestone(const LiveOpsMilestoneParams& p);
    static void LogGameStart(bool firstRun);

    // The provider codes in map order: (fragment of a lowered network name, code); and the fallback code.
    [[nodiscard]] static const std::vector<std::pair<std::string, std::string>>& AdNetworkMap();
    [[nodiscard]] static std::string FallbackCode();
};

} // namespace kerb::services
