// The run's local stores and device, as the app sets them up: the preferences
// store, the typed key-value store, the settings and the device. Code above
// the platform reaches them through the world, so each run (and each test)
// brings its own data folder.
#pragma once

#include "engine/core/world.hpp"
#include "platform/device.hpp"
#include "platform/preferences.hpp"
#include "platform/settings.hpp"
#include "platform/typed_store.hpp"

namespace kerb::platform {

struct LocalStores {
    Preferences* preferences = nullptr;
    TypedStore* typedStore = nullptr;
    const Settings* settings = nullptr;
    Device* device = nullptr;

    [[nodiscard]] bool ready() const { return preferences && typedStore && settings && device; }
    static LocalStores& Of(engine::World& world) { return world.statics<LocalStores>(); }
};

} // namespace kerb::platform
