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

// The analytics settings ("attributionAppToken", "behaviourAnalyticsName").
struct AnalyticSettings {
    std::string attributionAppToken; // empty: the attribution service stays off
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
