/*
 * Runs the remote configuration's set-up as a chain of callbacks and answers typed reads at any
 * stage of it. `Initialize` starts a real-time limit and the dependency check; success there leads
 * to the defaults, then to the analytics start and the fetch, and a successful fetch leads to
 * activation. The chain and the time limit share the run's flags, and whichever ends first decides
 * whether fetched values may be activated. Reads do not wait for the chain: they take the
 * service's text, else the settings' default, and parse it on each call.
 */
#include "services/remote_config_manager.hpp"

#include "data/invariant_time.hpp"
#include "engine/routine/routine_runner.hpp"
#include "platform/local_stores.hpp"
#include "platform/plain_text.hpp"
#include "services/network_providers.hpp"
#include "services/service_hooks.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <spdlog/spdlog.h>

namespace kerb::services {
namespace {

using Vandrel::Scripts::DateTime;
using Vandrel::Scripts::DateTimeKind;

constexpr std::string_view startLimitSetting = "serviceStartLimitSeconds";
constexpr double startLimitDefault = 10;

// The whole trimmed text must be the number: "30" gives 30, while "30s", an empty text or a number
// out of range for T gives none. Read as an integer, "1.5" gives none too, since parsing stops at
// the point.
template <class T> std::optional<T> parseNumber(std::string_view text) {
    text = platform::trimBlanks(text);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// How the service reads each type out of a value's text; none when the text is not of that type.
template <class T> std::optional<T> parseAs(std::string_view text);
template <> std::optional<std::int64_t> parseAs(std::string_view text) {
    return parseNumber<std::int64_t>(text);
}
template <> std::optional<double> parseAs(std::string_view text) {
    return parseNumber<double>(text);
}
// Only 1, 0, true and false count, the words in any case; "yes" or "2" gives none, which sends
// `Read` to the default.
template <> std::optional<bool> parseAs(std::string_view text) {
    text = platform::trimBlanks(text);
    if (text == "1" || platform::equalsIgnoringCase(text, "true")) return true;
    if (text == "0" || platform::equalsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

// The offset is the one in force at that instant, not now. At two hours it is 7200 s, so 7,200,000
// ms are added before the result is labelled local time.
std::string localDateTimeText(const engine::WallClock& clock, std::int64_t unixMillis) {
    const std::int64_t offset = clock.utcOffsetSeconds(unixMillis / 1000);
    return data::InvariantText(DateTime::FromUnixMillis(unixMillis + offset * 1000, DateTimeKind::Local));
}

} // namespace

// --- settings ------------------------------------------------------------------------------------------

std::optional<RemoteConfigSettings> RemoteConfigSettings::Load(const platform::Settings& settings) {
    RemoteConfigSettings loaded;
    for (const RemoteConfigKey key : allRemoteConfigKeys) {
        const std::string setting = std::string(DefaultPrefix) + std::string(memberName(key));
        if (!settings.has(setting)) continue;
        // The marker comes back when the setting exists but is not a text; an ordinary fallback
        // could be mistaken for a real default.
        const auto value = settings.get<std::string>(setting, "\x01");
        if (value == "\x01") {
            spdlog::warn("the setting {} is not a text; the key has no default", setting);
            continue;
        }
        loaded.configDatas.push_back({std::string(memberName(key)), value});
    }
    if (loaded.configDatas.empty()) return std::nullopt;
    return loaded;
}

// --- flags ---------------------------------------------------------------------------------------------

RemoteConfigManager::Flags& RemoteConfigManager::flags() {
    static Flags none; // no world: nothing was fetched
    engine::World* world = engine::World::current();
    return world ? world->statics<Flags>() : none;
}

bool RemoteConfigManager::isFetched() {
    return flags().isFetched;
}

bool RemoteConfigManager::isFetchSuccessfully() {
    return flags().isFetchSuccessfully;
}

// --- set-up and fetch ----------------------------------------------------------------------------------

void RemoteConfigManager::awake() {
    SingletonComponent::awake();
    // The base call can leave this object destroyed; it must then not be kept alive.
    if (destroyed()) return;
    KeepAlive();
}

platform::RemoteValues* RemoteConfigManager::service() const {
    return NetworkProviders::Of(world()).remoteValues;
}

const platform::Settings* RemoteConfigManager::settings() const {
    return platform::LocalStores::Of(world()).settings;
}

void RemoteConfigManager::Initialize() {
    if (initializeCalled_) return;
    initializeCalled_ = true;
    const platform::Settings* s = settings();
    const double limit = s ? s->get<double>(startLimitSetting, startLimitDefault) : startLimitDefault;
    // Started before the service is looked up: with no service, or a chain that stops early, this
    // routine is what raises `isFetched`, so code waiting for the flag can go on.
    engine::startRoutine(*this, GiveUpAfter(limit));
    platform::RemoteValues* remote = service();
    if (!remote) {
        spdlog::error("there is no remote-values service; the defaults hold");
        return;
    }
    // The answer may come after this component is gone; the handle then tests false and the answer
    // is dropped. The later callbacks guard themselves the same way.
    remote->checkDependencies([self = handle<RemoteConfigManager>()](platform::DependencyStatus status) {
        if (self) self->DependenciesChecked(status);
    });
}

engine::Routine RemoteConfigManager::GiveUpAfter(double seconds) {
    co_await engine::realtime(seconds);
    if (flags().isFetched) co_return;
    spdlog::error("the remote configuration did not finish within {} s; the game goes on with the values "
                  "in force",
                  seconds);
    // Tells `FetchComplete` to leave a late answer unactivated, so values do not change under a
    // running game.
    flags().gaveUp = true;
    flags().isFetched = true;
}

void RemoteConfigManager::DependenciesChecked(platform::DependencyStatus status) {
    dependencyStatus = status;
    if (status != platform::DependencyStatus::Available) {
        spdlog::error("Could not resolve all remote-configuration dependencies: {}", memberName(status));
        // The chain ends here without touching the flags; the time limit raises `isFetched` later.
        return;
    }
    const platform::Settings* s = settings();
    platform::RemoteValues& remote = *service();
    remote.createInstance(AppName,
                          s ? platform::RemoteServiceOptions{s->getString("remoteConfigApiKey", ""),
                                                             s->getString("remoteConfigAppId", ""),
                                                             s->getString("remoteConfigSenderId", ""),
                                                             s->getString("remoteConfigProjectId", "")}
                            : platform::RemoteServiceOptions{});
    remoteConfigSettings = s ? RemoteConfigSettings::Load(*s) : std::nullopt;
    if (!remoteConfigSettings) {
        spdlog::error("Not properly configured");
        return;
    }
    platform::RemoteTexts defaults;
    for (const ConfigData& d : remoteConfigSettings->configDatas)
        defaults[d.key] = d.value;
    remote.setDefaults(std::move(defaults), [self = handle<RemoteConfigManager>()] {
        if (self) self->DefaultsInstalled();
    });
}

// Analytics start before the fetch is sent, so they wait for the defaults but not for the remote
// values.
void RemoteConfigManager::DefaultsInstalled() {
    spdlog::info("RemoteConfig configured and ready!");
    isServiceInitialized = true;
    ServiceHooks::Of(world()).StartAnalytics();
    FetchDataAsync();
}

void RemoteConfigManager::FetchDataAsync() {
    spdlog::info("Fetching Data...");
    service()->fetch([self = handle<RemoteConfigManager>()](platform::FetchOutcome outcome) {
        if (self) self->FetchComplete(outcome);
    });
}

void RemoteConfigManager::FetchComplete(platform::FetchOutcome outcome) {
    Flags& f = flags();
    if (f.gaveUp) {
        spdlog::warn(
            "the remote fetch ended after the game went on without it; its values wait for the next run");
        return;
    }
    // Raised for every outcome and before activation, so code that needs the new values must wait
    // for `onFetchCompleted` instead.
    f.isFetched = true;
    switch (outcome) {
    case platform::FetchOutcome::Cancelled:
        spdlog::info("Fetch canceled.");
        break;
    case platform::FetchOutcome::Faulted:
        spdlog::info("Fetch encountered an error.");
        break;
    case platform::FetchOutcome::Completed:
        spdlog::info("Fetch completed successfully!");
        f.isFetchSuccessfully = true;
        break;
    }
    // Activation depends on the service's own record of the last fetch, not on `outcome`, which
    // only picks the log line and the success flag above.
    platform::RemoteValues& remote = *service();
    const platform::FetchInfo info = remote.info();
    switch (info.status) {
    case platform::LastFetchStatus::Success:
        // The event is raised inside the callback so that listeners read after activation has
        // ended. The fetch time is copied into the callback because `info` is a local that may be
        // gone by then.
        remote.activate([self = handle<RemoteConfigManager>(), fetchTime = info.fetchTimeUnixMillis](bool) {
            if (!self) return;
            spdlog::info("Remote data loaded and ready (last fetch time {}).",
                         localDateTimeText(self->world().wallClock(), fetchTime));
            self->onFetchCompleted.Raise();
            flags().isFetched = true;
        });
        break;
    case platform::LastFetchStatus::Failure:
        if (info.failureReason == platform::FetchFailureReason::Throttled)
            spdlog::info("Fetch throttled until {}",
                         localDateTimeText(world().wallClock(), info.throttledEndUnixMillis));
        else if (info.failureReason == platform::FetchFailureReason::Error)
            spdlog::info("Fetch failed for unknown reason");
        break;
    case platform::LastFetchStatus::Pending:
        spdlog::info("Latest Fetch call still pending.");
        break;
    }
}

// --- reading -------------------------------------------------------------------------------------------

std::optional<std::string> RemoteConfigManager::DefaultText(RemoteConfigKey key) const {
    const platform::Settings* s = settings();
    if (!s) return std::nullopt;
    const std::string setting =
        std::string(RemoteConfigSettings::DefaultPrefix) + std::string(memberName(key));
    if (!s->has(setting)) return std::nullopt;
    return s->getString(setting, "");
}

std::optional<std::string> RemoteConfigManager::Text(RemoteConfigKey key) const {
    if (const platform::RemoteValues* remote = service())
        if (auto text = remote->value(memberName(key))) return text;
    return DefaultText(key);
}

// Tries the text in force, then the key's default, then T's zero. A remote "abc" for an integer
// whose default is "30" logs a warning and gives 30; without a usable default it gives 0, or false
// for a switch. A key with no text at all gives zero without a warning.
template <class T> T RemoteConfigManager::Read(RemoteConfigKey key, std::string_view typeName) const {
    const auto text = Text(key);
    if (!text) return T{};
    if (auto value = parseAs<T>(*text)) return *value;
    const auto fallback = DefaultText(key);
    auto value = fallback ? parseAs<T>(*fallback) : std::nullopt;
    spdlog::warn("the remote value {} = \"{}\" is not {}; {}", memberName(key), *text, typeName,
                 value ? "its default " + *fallback + " is used" : std::string("it reads as 0"));
    return value.value_or(T{});
}

// A text of 4294967297 (2^32 + 1) reads as 1, and 2147483648 reads as -2147483648.
std::int32_t RemoteConfigManager::GetIntValue(RemoteConfigKey key) const {
    // The low 32 bits, as the service's 64-bit integer is narrowed.
    return static_cast<std::int32_t>(Read<std::int64_t>(key, "an integer"));
}

double RemoteConfigManager::GetDoubleValue(RemoteConfigKey key) const {
    return Read<double>(key, "a number");
}

bool RemoteConfigManager::GetBoolValue(RemoteConfigKey key) const {
    return Read<bool>(key, "a boolean");
}

std::string RemoteConfigManager::GetStringValue(RemoteConfigKey key) const {
    return Text(key).value_or(std::string());
}

} // namespace kerb::services
