/*
 * Builds the local advertisement and analytics services over one shared log and puts them on the
 * world. Construct the object first, then call `install`. The world then holds pointers into this
 * object, so it must stay in place while they are in use.
 */
#include "services/local_ads_analytics.hpp"

#include "services/outside_services.hpp"
#include "services/ui_content.hpp"

namespace kerb::services {

LocalAdsAndAnalytics::LocalAdsAndAnalytics(engine::World& world, const platform::Settings& settings,
                                           platform::FileSystem& fs, platform::DurableWriter& writer,
                                           platform::Preferences& preferences,
                                           const std::filesystem::path& dataFolder,
                                           const std::filesystem::path& assets)
    : log(world, fs, writer, dataFolder, platform::AnalyticsLogOptions::From(settings)), eventAnalytics(log),
      jsonAnalytics(log), attribution(world, log, preferences), social(world, log), behaviourAnalytics(log),
      adNetwork(world, assets, platform::HouseAdOptions::From(settings)), assetsFolder(assets) {}

void LocalAdsAndAnalytics::install(engine::World& world) {
    // The entries are matched by position with the fields of `OutsideServices`, so their order
    // matters.
    OutsideServices::Of(world) = {&adNetwork, &eventAnalytics,     &jsonAnalytics, &attribution,
                                  &social,    &behaviourAnalytics, assetsFolder};
    RegisterServiceLayoutTypes(engine::LayoutRegistry::of(world));
}

} // namespace kerb::services
