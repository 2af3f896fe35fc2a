/*
 * Starts the outside services once, guarded by a flag in the world's statics. OnRuntimeInitialized
 * creates the attribution object and then calls InitSDKs, where analytics waits for the
 * advertisement service's callback while the remote configuration is started without waiting for
 * it.
 */
#include "services/initialize_sdks.hpp"

#include "engine/core/world.hpp"
#include "platform/local_stores.hpp"
#include "services/advertisements.hpp"
#include "services/analytics_manager.hpp"
#include "services/monitoring_events.hpp"
#include "services/remote_config_manager.hpp"
#include "services/service_stores.hpp"

#include <spdlog/spdlog.h>

namespace kerb::services {

namespace {
struct StartState {
    bool initialized = false;
};
StartState& state() {
    return engine::World::current()->statics<StartState>();
}
} // namespace

void AttributionObject::awake() {
    object().keepAcrossLoads();
}

bool InitializeSDKs::isInitialized() {
    return state().initialized;
}

void InitializeSDKs::OnRuntimeInitialized() {
    if (state().initialized) return;
    // Set before the work, so a nested call returns at once instead of creating a second
    // attribution object.
    state().initialized = true;
    spdlog::info("runtime initialised: the first scene has loaded");
    engine::Object& attribution =
        engine::World::current()->createObject(stores::SettingText("attributionServiceName", "Attribution"));
    attribution.add<AttributionObject>();
    attribution.setHiddenInHierarchy(true);
    InitSDKs();
}

void InitializeSDKs::InitSDKs() {
    spdlog::info("InitSDKs");
    if (auto* ads = Advertisements::Instance())
        ads->Initialize([] {
            spdlog::info("analytics initialize");
            if (auto* analytics = AnalyticsManager::Instance()) analytics->Initialize();
        });
    if (auto* remote = RemoteConfigManager::Instance()) remote->Initialize();
}

void InitializeSDKs::SetUserConsent(bool accept) {
    if (auto* prefs = platform::LocalStores::Of(*engine::World::current()).preferences) {
        // Both answers are non-zero, so a read with the default 0 can tell a player who has not
        // chosen from one who declined.
        prefs->setInt(userConsent, accept ? 1 : 2);
        prefs->save();
    }
    MonitoringEvents::SetConsent(accept);
}

} // namespace kerb::services
