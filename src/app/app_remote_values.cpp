/*
 * Answers the puzzle's lookups by name from the remote configuration manager. Each getter passes a
 * small reader to one shared template, which turns the name into a key, finds the manager and
 * calls the reader.
 */
#include "app/app_remote_values.hpp"

#include "services/remote_config_manager.hpp"

#include <spdlog/spdlog.h>

namespace kerb::app {

namespace {

using services::RemoteConfigKey;
using services::RemoteConfigManager;

// The manager and the key, or nothing (logged) for a name that is no remote key.
template <class T, class Read> T read(std::string_view key, Read&& readValue) {
    // An unknown name and an absent manager both give T{}, that is an empty string, 0 or 0.0, but
    // only the unknown name is logged. Callers cannot tell this from a stored value that happens
    // to be the same.
    const auto member = services::remoteConfigKeyNamed(key);
    if (!member) {
        spdlog::error("\"{}\" is not a remote value", key);
        return T{};
    }
    RemoteConfigManager* manager = RemoteConfigManager::Instance();
    return manager ? readValue(*manager, *member) : T{};
}

} // namespace

bool AppRemoteValues::IsFetched() const {
    return RemoteConfigManager::isFetched();
}

std::string AppRemoteValues::GetStringValue(std::string_view key) const {
    return read<std::string>(
        key, [](const RemoteConfigManager& m, RemoteConfigKey k) { return m.GetStringValue(k); });
}

std::int32_t AppRemoteValues::GetIntValue(std::string_view key) const {
    return read<std::int32_t>(
        key, [](const RemoteConfigManager& m, RemoteConfigKey k) { return m.GetIntValue(k); });
}

double AppRemoteValues::GetDoubleValue(std::string_view key) const {
    return read<double>(key,
                        [](const RemoteConfigManager& m, RemoteConfigKey k) { return m.GetDoubleValue(k); });
}

} // namespace kerb::app
