// One run of the services with advertisements and analytics as they come out of the box: the run of
// services_run.hpp, with input, the interface's event system and a camera on a screen, the house cards and
// the analytics record installed, and the remote values at the given defaults. It taps buttons as a player
// would and reads back what the analytics record holds. The world ends before the services it talks to.
#pragma once

#include "data/profile.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/event_system.hpp"
#include "platform/tap_button.hpp"
#include "platform/temp_folder.hpp"
#include "services/local_ads_analytics.hpp"
#include "services/remote_config_manager.hpp"
#include "services/services_run.hpp"

#include <cmath>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kerb::services::testing {

// The settings of these tests: quick house cards, and the remote timing of the interstitials.
inline platform::Json adsSettings(platform::Json extra = platform::Json::object()) {
    platform::Json values{{"adsSdkKey", "key"},
                          {"adsBannerUnitId", "banner"},
                          {"adsInterstitialUnitId", "inter"},
                          {"adsRewardedUnitId", "rewarded"},
                          {"adsAppOpenUnitId", "open"},
                          {"adsEnableRevenueReport", true},
                          {"adsRevenueSourceName", "house"},
                          {"houseAdsLoadSeconds", 0.5},
                          {"houseAdsInterstitialSeconds", 5},
                          {"houseAdsRewardedSeconds", 10},
                          {"houseAdsAppOpenSeconds", 3},
                          {"mediationVendorName", "House"},
                          {"mediationCodePrefix", "local"},
                          {"appVersion", "0.1"},
                          {"remoteConfigDefault.interstitialTimer", "120"},
                          {"remoteConfigDefault.interstitialStartTimer", "120"},
                          {"remoteConfigDefault.showBanner", "1"},
                          {"remoteConfigDefault.bannerAspect", "0.6"}};
    for (const auto& [key, value] : extra.items())
        values[key] = value;
    return testSettings(std::move(values));
}

class AdsAnalyticsRun {
  public:
    static constexpr float frameTime = 1.0F / 60;

    AdsAnalyticsRun(const std::filesystem::path& folder, platform::FileSystem& fs, platform::Json settings,
                    int utcOffset = 0)
        : run(folder, fs, std::move(settings), utcOffset), input(world().addSystem<engine::Input>(world())),
          events(world().addSystem<engine::EventSystem>(world())) {
        world().addSystem<engine::TweenSystem>(world());
        engine::Object& eye = world().createObject("Camera");
        eye.keepAcrossLoads();
        camera = &eye.add<engine::Camera>();
        local = std::make_unique<LocalAdsAndAnalytics>(world(), run.settings, fs, run.writer, run.preferences,
                                                       folder, KERB_SOURCE_DIR "/assets");
        local->install(world());
        data::Profile::Initialize();
        dataFolder = folder;
    }
    AdsAnalyticsRun(const AdsAnalyticsRun&) = delete;
    AdsAnalyticsRun& operator=(const AdsAnalyticsRun&) = delete;
    // As the app quits: the world first, then the stores reach the disk.
    ~AdsAnalyticsRun() {
        run.world.reset();
        run.preferences.flushIfChanged();
    }

    [[nodiscard]] engine::World& world() { return *run.world; }
    // Frames, each followed by the preferences' write as the app does it.
    void frames(int count = 1) {
        for (int i = 0; i < count; ++i) {
            run.frames(1, frameTime);
            run.preferences.flushIfChanged();
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s / frameTime))); }

    // The remote configuration set up and its one fetch ended.
    void fetchRemote() {
        RemoteConfigManager::Instance()->Initialize();
        for (int i = 0; i < 600 && !RemoteConfigManager::isFetched(); ++i)
            frames();
        ASSERT_TRUE(RemoteConfigManager::isFetched());
    }

    // Taps the visible button of that name; false when there is none.
    bool tap(std::string_view name) {
        return platform::testing::tapButton(events, input, name, [this] { frames(); });
    }

    // Every line of the analytics record so far (the newest file).
    [[nodiscard]] std::vector<platform::Json> lines() const {
        std::vector<platform::Json> out;
        std::ifstream in(dataFolder / "analytics" / "events.jsonl");
        for (std::string line; std::getline(in, line);)
            out.push_back(platform::parseJsonBounded(line).value_or(platform::Json("unreadable")));
        return out;
    }
    // The parameter events' names, in order, from line `from` on.
    [[nodiscard]] std::vector<std::string> eventNames(std::size_t from = 0) const {
        std::vector<std::string> out;
        const auto all = lines();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i]["sdk"] == "events" && all[i]["kind"] == "event") out.push_back(all[i]["name"]);
        return out;
    }
    // The last parameter event of that name; null when there is none.
    [[nodiscard]] platform::Json lastEvent(std::string_view name) const {
        platform::Json found;
        for (const platform::Json& line : lines())
            if (line["sdk"] == "events" && line["kind"] == "event" && line["name"] == name) found = line;
        return found;
    }
    // "name:type=value, ..." of an event's parameters, for comparing whole events at a glance.
    [[nodiscard]] static std::string parameters(const platform::Json& event) {
        std::string out;
        if (!event.is_object() || !event.contains("parameters")) return "<no such event>";
        for (const platform::Json& p : event.at("parameters")) {
            if (!out.empty()) out += ", ";
            out += p["name"].get<std::string>() + ":" + p["type"].get<std::string>() + "=" +
                   (p["value"].is_string() ? p["value"].get<std::string>() : p["value"].dump());
        }
        return out;
    }
    [[nodiscard]] std::size_t lineCount() const { return lines().size(); }

    ServicesRun run;
    engine::Input& input;
    engine::EventSystem& events;
    engine::Camera* camera = nullptr;
    std::unique_ptr<LocalAdsAndAnalytics> local;
    std::filesystem::path dataFolder;
};

} // namespace kerb::services::testing
