// Starts the attribution, social and behaviour-analytics services from the analytics settings, once the
// advertisement service is ready. The manager makes itself on first use, on an object of its own kept
// across scene loads.
#pragma once

#include "framework/singleton_component.hpp"
#include "platform/json_io.hpp"

#include <map>
#include <string>
#include <string_view>

namespace kerb::services {

// The analytics settings, in the order the settings asset declares them. Only the attribution token and the
// behaviour-analytics object are read ("attributionAppToken", "behaviourAnalyticsName"); the other fields are
// carried for other builds and nothing consults them.
struct AnalyticSettings {
    bool enableAttribution = true;
    std::string attributionAppTokenAndroid; // empty: the attribution service stays off
    std::string attributionAppTokeniOS;
    bool enableSocial = true;
    bool enableExtraAnalytics = false;
    bool enableJsonAnalytics = true;
    std::string jsonAnalyticsApiKey;
    bool enableBehaviourAnalytics = true;
    // The name of the object made for the behaviour-analytics service (the asset's object template).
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
