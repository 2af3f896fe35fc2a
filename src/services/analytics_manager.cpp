/*
 * Reads the analytics settings and starts attribution, social and behaviour analytics in that
 * order. `Initialize` loads the settings first, because the later steps take the token, the object
 * template and its name from `analyticSettings`. A step whose service is absent logs a debug line
 * and the next one still runs. Answers from the services arrive through lambdas: the social ones
 * lead to `InitCallback` and `OnHideGame`, while the attribution ones pass their data on to the
 * JSON-event service and to `MonitoringEvents`.
 */
#include "services/analytics_manager.hpp"

#include "engine/ui/layout.hpp"
#include "platform/analytics.hpp"
#include "services/monitoring_events.hpp"
#include "services/outside_services.hpp"
#include "services/service_stores.hpp"

#include <spdlog/spdlog.h>

namespace kerb::services {

namespace {

// The template in the layout file that the setting `key` names under the services' assets; a bare object
// when none is set or the file cannot be read (logged).
engine::Prefab objectTemplate(std::string_view key) {
    const std::string file = stores::SettingText(key, "");
    const OutsideServices* services = OutsideServices::Current();
    std::string name(key);
    if (!file.empty() && services) {
        try {
            auto layout = std::make_shared<const engine::Layout>(engine::Layout::load(
                services->assets / file, engine::LayoutRegistry::of(*engine::World::current())));
            // The parsed layout is shared by the copies of the prefab, so the file is read once
            // and stays in memory as long as one of them can still build from it.
            return {name, [layout](engine::World& world, engine::Object* parent) -> engine::Object& {
                        return layout->build(world, parent);
                    }};
        } catch (const engine::LayoutError& e) {
            spdlog::error("analytics settings: {}", e.what());
        }
    }
    // Also reached after a layout error. The bare object takes the setting's key as its name, for
    // example "extraAnalyticsObject".
    return {name, [name](engine::World& world, engine::Object* parent) -> engine::Object& {
                return world.createObject(name, parent);
            }};
}

} // namespace

AnalyticSettings AnalyticSettings::Load() {
    AnalyticSettings s;
    const platform::Settings* settings = stores::Settings();
    // One of the two settings is enough to silence the warning: with a name but no token,
    // attribution stays off without a word here.
    if (!settings || (!settings->has("attributionAppToken") && !settings->has("behaviourAnalyticsName")))
        spdlog::warn("the analytics settings are missing; the attribution service stays off and the others "
                     "start with their defaults");
    s.attributionAppTokenAndroid = stores::SettingText("attributionAppToken", s.attributionAppTokenAndroid);
    s.behaviourAnalyticsName = stores::SettingText("behaviourAnalyticsName", s.behaviourAnalyticsName);
    s.ExtraAnalyticsObject = objectTemplate("extraAnalyticsObject");
    s.BehaviourAnalyticsObject = objectTemplate("behaviourAnalyticsObject");
    s.JsonAnalyticsObject = objectTemplate("jsonAnalyticsObject");
    return s;
}

// `CheckInstance` can leave this component destroyed; only one that survives it is kept across
// scene loads.
void AnalyticsManager::awake() {
    CheckInstance();
    if (!destroyed()) KeepAlive();
}

void AnalyticsManager::Initialize() {
    analyticSettings = AnalyticSettings::Load();
    InitAttribution();
    InitSocial();
    OutsideServices& services = OutsideServices::Of(world());
    // The object is built, named and kept before the service starts, since the service needs it in
    // the scene. It is made even when there is no such service.
    engine::Object& behaviour = analyticSettings.BehaviourAnalyticsObject.instantiate(world());
    behaviour.setName(analyticSettings.behaviourAnalyticsName);
    behaviour.keepAcrossLoads();
    if (services.behaviourAnalytics)
        services.behaviourAnalytics->initialize();
    else
        spdlog::debug("no behaviour-analytics service to start");
}

void AnalyticsManager::InitAttribution() {
    if (analyticSettings.attributionAppTokenAndroid.empty()) return;
    OutsideServices& services = OutsideServices::Of(world());
    if (!services.attribution) {
        spdlog::debug("no attribution service to start");
        return;
    }
    platform::AttributionStart start;
    start.appToken = analyticSettings.attributionAppTokenAndroid;
#ifndef NDEBUG
    // Set only in builds without `NDEBUG`, so release builds keep the default of
    // `AttributionStart`.
    start.sandbox = true;
#endif
    engine::World* w = &world();
    // The JSON-event service is looked up when the attribution changes, not now, so one that is
    // absent at that moment is simply skipped.
    start.attributionChanged = [w](const platform::Json& attribution) {
        if (auto* json = OutsideServices::Of(*w).jsonAnalytics)
            json->reportExternalAttribution(stores::SettingText("attributionServiceName", "Attribution"),
                                            attribution);
    };
    services.attribution->start(std::move(start));
    services.attribution->requestDeviceId([](std::string id) { MonitoringEvents::AttributionId(id); });
}

void AnalyticsManager::InitSocial() {
    platform::Social* social = OutsideServices::Of(world()).social;
    if (!social) {
        spdlog::debug("no social service to start");
        return;
    }
    // A service that is already initialized is only activated; this path hands over no callbacks.
    if (social->isInitialized()) {
        social->activateApp();
        return;
    }
    // The service may answer after this component is gone, so both callbacks test the watch before
    // they touch `this`.
    const engine::Watch alive = lifeWatch();
    social->initialize(
        [this, alive] {
            if (alive) InitCallback();
        },
        [this, alive](bool isGameShown) {
            if (alive) OnHideGame(isGameShown);
        });
}

void AnalyticsManager::InitCallback() {
    platform::Social* social = OutsideServices::Of(world()).social;
    // The callback carries no result, so the service itself is asked whether the start succeeded.
    if (social && social->isInitialized())
        social->activateApp();
    else
        spdlog::error("Failed to initialize the social service");
}

void AnalyticsManager::OnHideGame(bool isGameShown) {
    // Game time stands still at 0 while the game is hidden and runs at 1 once it is shown.
    world().time().timeScale = isGameShown ? 1.0F : 0.0F;
}

void AnalyticsManager::LevelStart(int /*level*/) {}
void AnalyticsManager::LevelComplete(int /*level*/) {}
void AnalyticsManager::LevelFail(int /*level*/) {}
void AnalyticsManager::ReportEvent(std::string_view /*message*/,
                                   const std::map<std::string, platform::Json>& /*parameters*/) {}

} // namespace kerb::services
