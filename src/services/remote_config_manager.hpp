// The game's remote configuration. At start-up it checks the remote-values service, installs the defaults
// of the settings, fetches once and activates what it fetched; from then on any part of the game reads a
// value by naming a `RemoteConfigKey`. Two flags of the run tell how far it got: `isFetched` (the fetch has
// ended, whatever its outcome) and `isFetchSuccessfully`.
//
// The set-up never holds the game up for long: when the fetch has not ended within the setting
// `serviceStartLimitSeconds` of real time (10 s), the manager gives up, says so and raises `isFetched`; the
// game then plays on the values already in force, and an answer that comes later is not activated.
//
// A value that cannot be read as the type asked for is logged and the key's default is used.
#pragma once

#include "engine/routine/routine.hpp"
#include "framework/singleton_component.hpp"
#include "framework/static_event.hpp"
#include "platform/remote_values.hpp"
#include "platform/settings.hpp"
#include "services/remote_config_key.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::services {

// One default value, as text.
struct ConfigData {
    std::string key;
    std::string value;
};

// The defaults, read from the settings: "remoteConfigDefault.NAME" holds the default text of each key.
struct RemoteConfigSettings {
    static constexpr std::string_view DefaultPrefix = "remoteConfigDefault.";

    bool useRemoteConfig = false; // carried; nothing consults it
    std::vector<ConfigData> configDatas;

    // None when the settings hold no default at all (the configuration is missing).
    [[nodiscard]] static std::optional<RemoteConfigSettings> Load(const platform::Settings& settings);
};

class RemoteConfigManager final : public TovanCore::Base::SingletonComponent<RemoteConfigManager> {
  public:
    static constexpr std::string_view ClassName = "RemoteConfigManager";
    static constexpr std::string_view AppName = "external";

    // The flags of the run.
    [[nodiscard]] static bool isFetched();
    [[nodiscard]] static bool isFetchSuccessfully();

    // Starts the set-up; later calls do nothing.
    void Initialize();

    // The value in force: the activated remote value, else the default. An integer is read as 64 bits and
    // cut to its low 32.
    [[nodiscard]] std::int32_t GetIntValue(RemoteConfigKey key) const;
    [[nodiscard]] double GetDoubleValue(RemoteConfigKey key) const;
    [[nodiscard]] bool GetBoolValue(RemoteConfigKey key) const;
    [[nodiscard]] std::string GetStringValue(RemoteConfigKey key) const;

    platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;
    bool isServiceInitialized = false;
    std::optional<RemoteConfigSettings> remoteConfigSettings;
    // Raised once the fetched values are in force.
    Vandrel::StaticEvent<> onFetchCompleted;

    void awake() override;

  private:
    struct Flags {
        bool isFetched = false;
        bool isFetchSuccessfully = false;
        bool gaveUp = false;
    };
    static Flags& flags();

    [[nodiscard]] platform::RemoteValues* service() const;
    [[nodiscard]] const platform::Settings* settings() const;
    void DependenciesChecked(platform::DependencyStatus status);
    void DefaultsInstalled();
    void FetchDataAsync();
    void FetchComplete(platform::FetchOutcome outcome);
    engine::Routine GiveUpAfter(double seconds);
    // The text in force for the key, and its default text.
    [[nodiscard]] std::optional<std::string> Text(RemoteConfigKey key) const;
    [[nodiscard]] std::optional<std::string> DefaultText(RemoteConfigKey key) const;
    template <class T> [[nodiscard]] T Read(RemoteConfigKey key, std::string_view typeName) const;

    bool initializeCalled_ = false;
};

} // namespace kerb::services
