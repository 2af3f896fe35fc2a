/*
 * Turns game and advertisement events into named parameter lists for the event analytics service.
 * The catalogue methods build a list from their arguments, `send` appends the seconds since
 * install, and `Log` writes a log line, converts the values and hands them over; without a service
 * the event is dropped with a debug line. Network names pass through a map built from the settings
 * on first use and kept in `State`. `Initialize` belongs at the start of a run: it stores the
 * install time that `send` counts from, and it reports an attribution id that was set before it.
 */
#include "services/monitoring_events.hpp"

#include "platform/local_analytics.hpp"
#include "services/outside_services.hpp"
#include "services/service_stores.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fmt/format.h>
#include <initializer_list>
#include <spdlog/spdlog.h>
#include <typeinfo>

namespace kerb::services {

namespace {

using platform::AnalyticsParameter;
using platform::AnalyticsValue;

// Ticks of 100 ns from 0001-01-01 to 1970-01-01.
constexpr std::int64_t unixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t ticksPerSecond = 10'000'000;

// Kept with the current world. `initialized` decides whether a new attribution id is reported at
// once, and an empty `networkMap` means that the map is not built yet.
struct State {
    bool initialized = false;
    std::optional<std::vector<std::pair<std::string, std::string>>> networkMap;
};

State& state() {
    static State none; // no world: nothing is kept
    engine::World* world = engine::World::current();
    return world ? world->statics<State>() : none;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // The lambda takes an unsigned char because `std::tolower` is undefined for negative values
    // other than EOF, which bytes above 127 become where char is signed.
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string setting(std::string_view key, std::string_view fallback) {
    return stores::SettingText(key, fallback);
}
std::string vendorName() {
    return setting("mediationVendorName", "House");
}
std::string attributionName() {
    return lower(setting("attributionServiceName", "Attribution"));
}
// The service name is part of the key, so another name in the settings reads and writes another
// stored id. With the default name the key is "attribution_external_id".
std::string externalIdKey() {
    return attributionName() + "_external_id";
}
std::string attributionIdKey() {
    return attributionName() + "_id";
}

void setUserProperty(std::string_view name, std::string_view value) {
    OutsideServices* services = OutsideServices::Current();
    if (services && services->eventAnalytics)
        services->eventAnalytics->setUserProperty(name, value);
    else
        spdlog::debug("no parameter-event service: user property {} = {} dropped", name, value);
}

// The value as the service takes it; std::bad_cast for a type it does not take.
AnalyticsValue MapToServiceParameter(const EventParameter& p) {
    // `std::any_cast` needs the exact stored type, so each type has its own line and is widened
    // only after the cast. The three text forms become an owned string, the integers `int64_t` and
    // `float` becomes `double`. Other types, `bool` among them, reach the throw.
    const std::type_index t = p.valueType;
    if (t == typeid(std::string)) return std::any_cast<std::string>(p.value);
    if (t == typeid(std::string_view)) return std::string(std::any_cast<std::string_view>(p.value));
    if (t == typeid(const char*)) return std::string(std::any_cast<const char*>(p.value));
    if (t == typeid(std::int32_t)) return static_cast<std::int64_t>(std::any_cast<std::int32_t>(p.value));
    if (t == typeid(std::int16_t)) return static_cast<std::int64_t>(std::any_cast<std::int16_t>(p.value));
    if (t == typeid(std::int64_t)) return std::any_cast<std::int64_t>(p.value);
    if (t == typeid(float)) return static_cast<double>(std::any_cast<float>(p.value));
    if (t == typeid(double)) return std::any_cast<double>(p.value);
    throw std::bad_cast();
}

// The value as the log line shows it.
std::string shown(const EventParameter& p) {
    // An unsupported type is shown as its type name in angle brackets, so that building the log
    // line does not fail on it. A `valueType` that disagrees with the stored value ends there too,
    // since `std::bad_any_cast` derives from `std::bad_cast`.
    try {
        return std::visit(
            [](const auto& v) -> std::string {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                    return v;
                else
                    return fmt::format("{}", v);
            },
            MapToServiceParameter(p));
    } catch (const std::bad_cast&) {
        return fmt::format("<{}>", p.valueType.name());
    }
}

// Copies the view into a string, so the parameter does not depend on the caller's buffer.
EventParameter text(std::string name, std::string_view value) {
    return EventParameter::Make(std::move(name), std::string(value));
}
EventParameter integer(std::string name, std::int32_t value) {
    return EventParameter::Make(std::move(name), value);
}
EventParameter real(std::string name, double value) {
    return EventParameter::Make(std::move(name), value);
}

using Parameters = std::vector<EventParameter>;

// Appends copies of the lists in the order given. A loss joins 3 + 6 + 2 = 11 parameters, and
// `send` makes that 12.
Parameters joined(std::initializer_list<Parameters> parts) {
    Parameters all;
    for (const Parameters& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// What a loss and a revive report of the level's use, in the catalogue's order.
template <class P> Parameters usedOnLevel(const P& p) {
    // Works for any parameter struct that has these six fields; the loss and the revive share it
    // so that their names and order stay the same.
    return {
        integer("totalBuses_used", p.totalBusesUsed),           integer("totalTiles_used", p.totalTilesUsed),
        integer("totalCharacters_used", p.totalCharactersUsed), integer("booster_sort", p.boosterSort),
        integer("booster_shuffle", p.boosterShuffle),           integer("booster_vipSlot", p.boosterVipSlot)};
}

// The opening parameters of every live-event report.
template <class P> Parameters liveOpsEvent(const P& p) {
    return {integer("missionID", p.missionId), integer("eventID", p.eventId), text("eventName", p.eventName),
            integer("totalMilestones", p.totalMilestones)};
}

// Sends `parameters` with "timeSinceInstall" appended.
void send(std::string_view eventName, std::vector<EventParameter> parameters) {
    // The list was taken by value, so the append works on this function's own copy. A direct call
    // of `Log` does not get this parameter.
    parameters.push_back(integer("timeSinceInstall", MonitoringEvents::TimeSinceInstall()));
    MonitoringEvents::Log(eventName, parameters);
}

} // namespace

// The enumerator's value is the index, so the names must follow the order of `AdType` and the
// value must lie in 0 to 3.
std::string_view memberName(AdType type) {
    constexpr std::array<std::string_view, 4> names = {"BANNERS", "INTERSTITIAL", "REWARDED_VIDEO",
                                                       "APP_OPEN"};
    return names[static_cast<std::size_t>(type)];
}

// Indexed in the same way as `memberName`: a new ad type needs an entry at the same place in both
// tables.
platform::AdFormat toFormat(AdType type) {
    constexpr std::array<platform::AdFormat, 4> formats = {
        platform::AdFormat::Banner, platform::AdFormat::Interstitial, platform::AdFormat::Rewarded,
        platform::AdFormat::AppOpen};
    return formats[static_cast<std::size_t>(type)];
}

// --- stored values ------------------------------------------------------------------------------------

bool MonitoringEvents::IsFirstRun() {
    // A missing key reads as 1, so a fresh install counts as a first run until `Initialize` stores
    // 0.
    return stores::GetInt(IsFirstRunKey, 1) == 1;
}
void MonitoringEvents::IsFirstRun(bool value) {
    stores::SetInt(IsFirstRunKey, value ? 1 : 0);
}

// The ticks are stored as decimal text because a present-day count is above 6 * 10^17, far beyond
// 32 bits. The whole text has to parse: "12x" or a number too large for 64 bits gives 0, which
// `TimeSinceInstall` takes as no install time.
std::int64_t MonitoringEvents::InstallTimeStamp() {
    const std::string text = stores::GetString(InstallTimeStampKey, "0");
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    return error == std::errc() && end == text.data() + text.size() ? ticks : 0;
}
void MonitoringEvents::InstallTimeStamp(std::int64_t ticks) {
    stores::SetString(InstallTimeStampKey, std::to_string(ticks));
}

std::int64_t MonitoringEvents::LocalTicks() {
    engine::World* world = engine::World::current();
    if (!world) return unixEpochTicks;
    const std::int64_t millis = world->wallClock().nowUnixMillis();
    // The offset comes in seconds and is looked up for this moment. A clock at 1,000 ms with an
    // offset of 3,600 s gives 3,601,000 ms; at 10,000 ticks per millisecond that is 36,010,000,000
    // ticks after the Unix epoch.
    const std::int64_t local =
        millis + std::int64_t{world->wallClock().utcOffsetSeconds(millis / 1000)} * 1000;
    return unixEpochTicks + local * (ticksPerSecond / 1000);
}

std::int32_t MonitoringEvents::TimeSinceInstall() {
    // Before the first run has stored its install time there is nothing to count from.
    const std::int64_t installed = InstallTimeStamp();
    if (installed == 0) return 0;
    // Both times are local ticks, and the division drops the fraction: a difference of 25,000,000
    // ticks gives 2 seconds.
    return static_cast<std::int32_t>((LocalTicks() - installed) / ticksPerSecond);
}

// The id is made on the first call that finds none and stored at once, so later calls and later
// runs get the same one.
std::string MonitoringEvents::AttributionExternalId() {
    std::string id = stores::GetString(externalIdKey());
    if (id.empty()) {
        id = platform::randomUuid();
        stores::SetString(externalIdKey(), id);
    }
    return id;
}

std::string MonitoringEvents::AttributionId() {
    return stores::GetString(attributionIdKey());
}

void MonitoringEvents::AttributionId(std::string_view id) {
    stores::SetString(attributionIdKey(), id);
    // Before `Initialize` the id is only stored, and `Initialize` reports it from the store.
    // Afterwards a new id is reported here, as nothing else would send it.
    if (state().initialized) setUserProperty(attributionName() + "Id", id);
}

// --- start --------------------------------------------------------------------------------------------

void MonitoringEvents::Initialize() {
    // Read before the flag is cleared below, because the user property and the start event both
    // still need the answer.
    const bool firstRun = IsFirstRun();
    // Has to come before `LogGameStart`, whose event already carries the time since install. Later
    // runs leave the stored time alone.
    if (firstRun) InstallTimeStamp(LocalTicks());
    IsFirstRun(false);
    setUserProperty("newUser", firstRun ? "1" : "0");
    setUserProperty("mmp", "1");
    setUserProperty(attributionName() + "ExternalId", AttributionExternalId());
    state().initialized = true;
    // Reports an id that was stored in an earlier run or before this call; with none stored, the
    // property is left out.
    if (const std::string id = AttributionId(); !id.empty()) setUserProperty(attributionName() + "Id", id);
    LogGameStart(firstRun);
}

void MonitoringEvents::SetConsent(bool hasConsent) {
    setUserProperty("allow_personalized_ads", hasConsent ? "1" : "0");
}

// --- sending ------------------------------------------------------------------------------------------

void MonitoringEvents::Log(std::string_view eventName, const std::vector<EventParameter>& parameters) {
    // The line is written before the conversion below, so the log shows the event even when a
    // parameter cannot be converted.
    std::string line = fmt::format("log event: {} (", eventName);
    for (const EventParameter& p : parameters)
        line += fmt::format("{}={}, ", p.name, shown(p));
    line += ")";
    spdlog::info("{}", line);

    // Runs whether or not a service is there. An unsupported parameter type throws `std::bad_cast`
    // out of this method, and then nothing of the event reaches the service.
    std::vector<AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const EventParameter& p : parameters)
        converted.push_back({p.name, MapToServiceParameter(p)});
    OutsideServices* services = OutsideServices::Current();
    if (services && services->eventAnalytics)
        services->eventAnalytics->logEvent(eventName, converted);
    else
        spdlog::debug("no parameter-event service: {} dropped", eventName);
}

// --- networks -----------------------------------------------------------------------------------------

const std::vector<std::pair<std::string, std::string>>& MonitoringEvents::AdNetworkMap() {
    // Built once and then reused, so a later change of the settings it reads does not alter the
    // map.
    auto& map = state().networkMap;
    if (map) return *map;
    const std::string prefix = lower(setting("mediationCodePrefix", "local")) + "-";
    const std::string vendor = lower(vendorName());
    const std::string social = lower(setting("socialServiceName", "Social"));
    const std::string maker = lower(setting("engineMakerName", "Engine"));
    // Each pair is a lower-case piece of a network's name and the code it stands for, which can
    // differ, as with "liftoff" and "vungle". The order counts, because `MapAdNetwork` takes the
    // first match.
    const std::array<std::pair<std::string, std::string>, 12> entries = {{{vendor, vendor},
                                                                          {"adcolony", "adcolony"},
                                                                          {"admob", "admob"},
                                                                          {social, social},
                                                                          {"inmobi", "inmobi"},
                                                                          {"pangle", "tiktok"},
                                                                          {"liftoff", "vungle"},
                                                                          {"mintegral", "mintegral"},
                                                                          {"ironsource", "ironsource"},
                                                                          {maker, maker},
                                                                          {"exchange", "dtexchange"},
                                                                          {"manager", "googleadmanager"}}};
    // Makes the optional hold an empty vector, which the loop then fills; `emplace_back` through
    // the arrow needs it.
    map.emplace();
    for (const auto& [key, network] : entries)
        // An empty name from the settings would match every network.
        if (!key.empty()) map->emplace_back(key, prefix + network);
    return *map;
}

std::string MonitoringEvents::FallbackCode() {
    return lower(setting("mediationCodePrefix", "local")) + "-unknown";
}

// Finds the network by a piece of its name, ignoring case. With the default settings "Liftoff
// Monetize" is lowered, contains "liftoff" and gives "local-vungle". A name that contains two keys
// gets the code of the earlier entry; an empty or unknown name gets the fallback code.
std::string MonitoringEvents::MapAdNetwork(std::string_view name) {
    if (name.empty()) return FallbackCode();
    const std::string lowered = lower(name);
    for (const auto& [key, code] : AdNetworkMap())
        if (lowered.find(key) != std::string::npos) return code;
    return FallbackCode();
}

std::string MonitoringEvents::AlignAdapterClassName(std::string_view adapterClassName) {
    const std::string prefix = setting("adapterPackagePrefix", "house.adapters.");
    std::string out(adapterClassName);
    // Without this the loop below would not end, since an empty prefix is found at position 0
    // again after each erase.
    if (prefix.empty()) return out;
    // Removes the prefix wherever it occurs, not just at the front. The search starts over after
    // each erase, so a prefix formed by the joined ends goes too. With the default,
    // "house.adapters.Banner" becomes "Banner".
    for (auto at = out.find(prefix); at != std::string::npos; at = out.find(prefix))
        out.erase(at, prefix.size());
    return out;
}

// --- the catalogue ------------------------------------------------------------------------------------

void MonitoringEvents::LogAdRequest(AdType adType) {
    send("adRequest", {text("adType", memberName(adType))});
}

void MonitoringEvents::LogAdShow(AdType adType, std::string_view networkName, double revenue,
                                 std::string_view placement) {
    // The revenue goes out unchanged under two names. The currency is fixed, so callers have to
    // pass US dollars.
    send("adShow", {text("adType", memberName(adType)), text("adProvider", MapAdNetwork(networkName)),
                    real("ilrd_publisher_revenue", revenue), real("value", revenue), text("currency", "USD"),
                    text("location", placement), integer("inHouse", 0), text("mediation_group_name", "NA"),
                    text("mediation_instance_id", "NA"), text("mediation_ab_test", "NA"),
                    text("mediation_ab_variant", "NA")});
}

void MonitoringEvents::LogAdIsReady(AdType adType, std::string_view networkName, bool isReady) {
    // The flag is sent as 1 or 0 because `MapToServiceParameter` does not take a `bool`.
    send("adIsReady", {text("adType", memberName(adType)), text("adProvider", MapAdNetwork(networkName)),
                       integer("isReady", isReady ? 1 : 0)});
}

void MonitoringEvents::LogAdDisplayTime(AdType adType, std::string_view networkName, std::int32_t seconds,
                                        std::string_view placement) {
    send("adDisplayTime", {text("adType", memberName(adType)), text("adProvider", MapAdNetwork(networkName)),
                           text("location", placement), integer("adTime", seconds)});
}

void MonitoringEvents::LogAdImpression(AdType /*adType*/, const platform::AdInfo& ad) {
    // Called twice for one impression: the first event carries the network's name as reported, the
    // second the code from `MapAdNetwork`. The format comes from `ad`, so the ad type is not
    // needed.
    const auto impression = [&](std::string_view event, std::string_view source) {
        send(event,
             {text("ad_platform", vendorName()), text("ad_source", source), text("ad_unit_name", ad.adUnitId),
              text("ad_format", ad.format), real("value", ad.revenue), text("currency", "USD")});
    };
    impression("ad_impression", ad.networkName);
    impression("custom_ad_impression", MapAdNetwork(ad.networkName));
}

void MonitoringEvents::LogAdLoadedResponseInfo(AdType adType,
                                               const std::optional<platform::AdWaterfall>& waterfall) {
    // No waterfall means no event, whereas a waterfall without usable responses still sends one.
    if (!waterfall) return;
    std::vector<WaterfallItem> items;
    for (const platform::AdNetworkResponse& r : waterfall->responses) {
        if (!r.mediatedNetwork || r.adapterClassName.empty()) continue;
        // The rank is the number of items kept so far, so skipped responses leave no gap: if the
        // second of three is skipped, the others get 0 and 1.
        items.push_back({AlignAdapterClassName(r.adapterClassName), static_cast<std::int32_t>(items.size()),
                         static_cast<std::int32_t>(r.latencyMillis)});
    }
    constexpr std::size_t chunk = 10;
    std::size_t from = 0;
    // Sends at most 10 items per event: 23 items go out as 10, 10 and 3, and 20 as exactly two
    // events. The test stands at the end so that an empty list still gives one event with the ad
    // type.
    do {
        std::vector<EventParameter> parameters;
        // The rank in the name keeps two responses of the same adapter apart, as in "Banner_0" and
        // "Banner_1". It counts on across the events and does not restart in each.
        for (std::size_t i = from; i < std::min(from + chunk, items.size()); ++i)
            parameters.push_back(
                integer(fmt::format("{}_{}", items[i].adNetwork, items[i].rank), items[i].latency));
        parameters.push_back(text("adType", memberName(adType)));
        send("adLoadedResponseInfo", std::move(parameters));
        from += chunk;
    } while (from < items.size());
}

void MonitoringEvents::LogMissionStarted(const MissionStartedParams& p) {
    send("missionStarted", {integer("missionID", p.missionId), integer("levelID", p.levelId),
                            integer("missionAttempt", p.missionAttempt), integer("totalBuses", p.totalBuses),
                            integer("totalCharacters", p.totalCharacters),
                            integer("totalTiles", p.totalTiles), integer("totalColors", p.totalColors),
                            integer("coinBalance", p.coinBalance), text("featureInLevel", p.featureInLevel)});
}

void MonitoringEvents::LogMissionCompleted(const MissionCompletedParams& p) {
    // A win reports the tiles used but neither buses nor characters, so it lists its parameters
    // itself and does not call `usedOnLevel`.
    send("missionCompleted",
         {integer("missionID", p.missionId), integer("levelID", p.levelId),
          integer("coinBalance", p.coinBalance), integer("booster_sort", p.boosterSort),
          integer("booster_shuffle", p.boosterShuffle), integer("booster_vipSlot", p.boosterVipSlot),
          integer("revive", p.revive), integer("totalTiles_used", p.totalTilesUsed),
          integer("totalRVs_watched", p.totalRvsWatched), text("featureInLevel", p.featureInLevel)});
}

void MonitoringEvents::LogMissionFailed(const MissionFailedParams& p) {
    send("missionFailed",
         joined({{integer("missionID", p.missionId), integer("levelID", p.levelId),
                  integer("coinBalance", p.coinBalance)},
                 usedOnLevel(p),
                 {integer("revive", p.revive), integer("totalRVs_watched", p.totalRvsWatched)}}));
}

void MonitoringEvents::LogMissionRevive(const MissionReviveParams& p) {
    // Differs from a loss in that `reviveAttempt` stands among the opening parameters and
    // `buttonClicked` takes the place of `revive`.
    send("missionRevive",
         joined({{integer("missionID", p.missionId), integer("levelID", p.levelId),
                  integer("reviveAttempt", p.reviveAttempt), integer("coinBalance", p.coinBalance)},
                 usedOnLevel(p),
                 {text("buttonClicked", p.buttonClicked), integer("totalRVs_watched", p.totalRvsWatched)}}));
}

void MonitoringEvents::LogLiveOpsStart(const LiveOpsStartParams& p) {
    // The four shared live-event parameters come first, then the currency; with the time from
    // `send` the event has six.
    send("LiveOps_Start", joined({liveOpsEvent(p), {text("eventCurrency", p.eventCurrency)}}));
}

void MonitoringEvents::LogLiveOpsFinish(const LiveOpsFinishParams& p) {
    // Sends the four shared parameters, these four and the time since install, nine in all.
    // `timeToComplete` is passed on as the caller gives it.
    send("LiveOps_Finish",
         joined({liveOpsEvent(p),
                 {integer("passedMilestones", p.passedMilestones), text("eventCurrency", p.eventCurrency),
                  integer("timeToComplete", p.timeToComplete),
                  integer("leaderboardPosition", p.leaderboardPosition)}}));
}

void MonitoringEvents::LogLiveOpsMilestone(const LiveOpsMilestoneParams& p) {
    send("LiveOps_Milestone",
         joined({liveOpsEvent(p),
                 {integer("reachedMilestone", p.reachedMilestone), text("eventCurrency", p.eventCurrency),
                  integer("timeToComplete", p.timeToComplete)}}));
}

void MonitoringEvents::LogGameStart(bool firstRun) {
    // `firstRun` is handed in because `Initialize` has already cleared the stored flag, so
    // `IsFirstRun()` would return false here.
    send("game_started", {integer("first_open", firstRun ? 1 : 0),
                          text("appVersion", setting(platform::Settings::appVersionKey, "0.1"))});
}

} // namespace kerb::services
