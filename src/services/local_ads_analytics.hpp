// Advertisements and analytics as they come out of the box, made from the settings: the house cards and
// banner (house_ads.hpp) and the five analytics services writing JSON Lines into `analytics/` in the data
// folder (local_analytics.hpp). The app owns one for the run, made after the world and gone after it, and
// installs it on the world.
#pragma once

#include "engine/core/world.hpp"
#include "platform/analytics_log.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/house_ads.hpp"
#include "platform/local_analytics.hpp"
#include "platform/preferences.hpp"
#include "platform/settings.hpp"

#include <filesystem>

namespace kerb::services {

struct LocalAdsAndAnalytics {
    LocalAdsAndAnalytics(engine::World& world, const platform::Settings& settings, platform::FileSystem& fs,
                         platform::DurableWriter& writer, platform::Preferences& preferences,
                         const std::filesystem::path& dataFolder, const std::filesystem::path& assets);

    // Puts them on the world (`OutsideServices`) and registers the layout types of this layer.
    void install(engine::World& world);

    platform::AnalyticsLog log;
    platform::LocalEventAnalytics eventAnalytics;
    platform::LocalJsonEventAnalytics jsonAnalytics;
    platform::LocalAttribution attribution;
    platform::LocalSocial social;
    platform::LocalBehaviourAnalytics behaviourAnalytics;
    platform::HouseAdNetwork adNetwork;
    std::filesystem::path assetsFolder;
};

} // namespace kerb::services
