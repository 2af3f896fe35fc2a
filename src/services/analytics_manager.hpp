// Starts the attribution, social and behaviour-analytics services from the analytics settings, once the
// advertisement service is ready. The manager makes itself on first use, on an object of its own kept
// across scene loads.
#pragma once

#include "engine/core/prefab.hpp"
#include "framework/singleton_component.hpp"
#include "platform/json_io.hpp"

#include <map>
#include <string>
#include <string_view>

namespace kerb::services {

// The analytics settings, in the order the settings asset declares them. Only the attribution token and the
// behaviour-analytics object are read ("attributionAppToken"; "behaviourAnalyticsObject", the layout file of
// its template under the assets, and "behaviourAnalyticsName", the name its copy takes); the other fields
// are carried for other builds and nothing consults them. An object template whose layout is not set or
// cannot be read makes a bare object.
struct AnalyticSettings {
    bool enableAttribution = true;
    std::string attributionAppTokenAndroid; // empty: the attribution service stays off
    std::string attributionAppTokeniOS;
    bool enableSocial = true;
    bool enableExtraAnalytics = false;
    bool enableJsonAnalytics = true;
    std::string jsonAnalyticsApiKey;
    bool enableBehaviourAnalytics = true;
    engine::Prefab ExtraAnalyticsObject;
    // The scene object that the behaviour-analytics service needs; a copy is made and named at start.
    engine::Prefab BehaviourAnalyticsObject;
    engine::Prefab JsonAnalyticsObject;
    // The name of the copy of `BehaviourAnalyticsObject`.
    std::string behaviourAnalyticsName = "BehaviourAnalytics";

    static AnalyticSettings Load();
};

class AnalyticsManager final : public TovanCore::Base::SingletonComponent<AnalyticsManager> {
  public:
    static constexpr std::string_view ClassName = "AnalyticsManager";

    AnalyticSettings analyticSettings;

    void awake() override;

    void Initialize();
    void InitAttribution();
    void InitSocial();
    void InitCallback();
    void OnHideGame(bool isGameShown);

    // Kept for callers that report levels and events here; they send nothing.
    void LevelStart(int level);
    void LevelComplete(int level);
    void LevelFail(int level);
    void ReportEvent(std::string_view message, const std::map<std::string, platform::Json>& parameters);
};

} // namespace kerb::services
