/*
 * Forwards typed reads and writes to the current world's preferences store, turning the
 * enumeration key into text first. Every call looks the store up afresh, so a change of world is
 * picked up.
 */
#include "framework/local_storage.hpp"

#include "engine/core/world.hpp"
#include "platform/local_stores.hpp"

#include <stdexcept>

namespace TovanCore::Base::LocalStorage {

namespace {

kerb::platform::Preferences& preferences() {
    kerb::engine::World* world = kerb::engine::World::current();
    // The store is looked up only when a world exists; lacking either one ends in the same
    // exception.
    kerb::platform::Preferences* p = world ? kerb::platform::LocalStores::Of(*world).preferences : nullptr;
    if (!p) throw std::logic_error("local storage with no preferences store in the run");
    return *p;
}

std::string text(LocalStorageKey key) {
    // Key 7 becomes "7", so renumbering a key loses sight of its saved value.
    return std::to_string(static_cast<int>(key));
}

} // namespace

void SetInt(LocalStorageKey key, int value) {
    preferences().setInt(text(key), value);
}
void SetFloat(LocalStorageKey key, float value) {
    preferences().setFloat(text(key), value);
}
void SetString(LocalStorageKey key, const std::string& value) {
    preferences().setString(text(key), value);
}
int GetInt(LocalStorageKey key) {
    return preferences().getInt(text(key));
}
float GetFloat(LocalStorageKey key) {
    return preferences().getFloat(text(key));
}
std::string GetString(LocalStorageKey key) {
    return preferences().getString(text(key));
}

} // namespace TovanCore::Base::LocalStorage
