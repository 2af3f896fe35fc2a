/*
 * Gives free functions over the current world's preferences and settings, so callers need no world
 * at hand. Each call looks the world up again; without a world or a preferences store, preference
 * reads give the caller's default and writes are dropped without a log line.
 */
#include "services/service_stores.hpp"

#include "platform/local_stores.hpp"

namespace kerb::services::stores {

namespace {

platform::LocalStores* Local() {
    engine::World* world = engine::World::current();
    return world ? &platform::LocalStores::Of(*world) : nullptr;
}

} // namespace

// Null in two cases, no current world or a world with no preferences set; the functions below
// cover both with one test.
platform::Preferences* Preferences() {
    platform::LocalStores* local = Local();
    return local ? local->preferences : nullptr;
}

int GetInt(std::string_view key, int defaultValue) {
    platform::Preferences* p = Preferences();
    return p ? p->getInt(key, defaultValue) : defaultValue;
}

void SetInt(std::string_view key, int value) {
    if (platform::Preferences* p = Preferences()) p->setInt(key, value);
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
    platform::Preferences* p = Preferences();
    return p ? p->getString(key, defaultValue) : std::string(defaultValue);
}

void SetString(std::string_view key, std::string_view value) {
    if (platform::Preferences* p = Preferences()) p->setString(key, value);
}

// False without a store, the same answer as for a missing key.
bool HasKey(std::string_view key) {
    platform::Preferences* p = Preferences();
    return p && p->hasKey(key);
}

const platform::Settings* Settings() {
    platform::LocalStores* local = Local();
    return local ? local->settings : nullptr;
}

std::string SettingText(std::string_view key, std::string_view defaultValue) {
    return Setting<std::string>(key, std::string(defaultValue));
}

} // namespace kerb::services::stores
