// One run of the game's services on a data folder, as the app would set it up: the stores, the player
// data's files, a world on a virtual clock with routines, and the local network services installed.
// Destroying it and making another on the same folder is a restart. The network services outlive the world,
// whose routines may still hold requests when it ends.
#pragma once

#include "data/data_services.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/json_io.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"
#include "platform/save_file_manager.hpp"
#include "platform/settings.hpp"
#include "platform/typed_store.hpp"
#include "services/local_network_services.hpp"
#include "services/service_hooks.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace kerb::services::testing {

inline constexpr const char* testPassPhrase = "a phrase for tests";
// 2024-03-05 14:07:09 UTC.
inline constexpr std::int64_t testStartMillis = 1'709'647'629'000;

inline platform::Json testSettings(platform::Json extra = platform::Json::object()) {
    platform::Json values{{"profilePassPhrase", testPassPhrase}};
    for (const auto& [key, value] : extra.items())
        values[key] = value;
    return values;
}

// Counts what the services tell the rest of the game.
struct CountingHooks final : ServiceHooks {
    int* analyticsStarts;
    int* timeReads;
    void StartAnalytics() override { ++*analyticsStarts; }
    void TimeServerRequested() override { ++*timeReads; }
    std::optional<int> LevelCount() override { return 42; }
    CountingHooks(int* a, int* t) : analyticsStarts(a), timeReads(t) {}
};

class ServicesRun {
  public:
    ServicesRun(const std::filesystem::path& folder, platform::FileSystem& fs, platform::Json settingValues,
                int utcOffset = 0, const std::filesystem::path& caFile = {})
        : writer(fs, platform::WriteMode::Synchronous), saveFiles(fs, writer, folder),
          settings(std::move(settingValues)), preferences(fs, writer, folder),
          typedStore(fs, writer, folder) {
        auto clock = std::make_unique<engine::VirtualWallClock>(testStartMillis, utcOffset);
        wallClock = clock.get();
        world = std::make_unique<engine::World>(1, std::move(clock));
        world->makeCurrent();
        world->addSystem<engine::RoutineRunner>(*world);
        data::DataServices::Of(*world) = data::DataServices{&fs, &writer, &saveFiles, &settings, folder};
        platform::LocalStores::Of(*world) = {&preferences, &typedStore, &settings, nullptr};
        ServiceHooks::Install(*world, std::make_unique<CountingHooks>(&analyticsStarts, &timeReads));
        network = std::make_unique<LocalNetworkServices>(*world, settings, fs, writer, folder, caFile);
        network->install(*world);
    }
    ServicesRun(const ServicesRun&) = delete;
    ServicesRun& operator=(const ServicesRun&) = delete;
    ~ServicesRun() { world.reset(); }

    // Frames of `dt` real seconds; the wall clock moves with them.
    void frames(int count, float dt = 1.0F / 60) {
        for (int i = 0; i < count; ++i) {
            wallClock->advanceMillis(static_cast<std::int64_t>(dt * 1000));
            world->frame(dt);
        }
    }
    // Frames until `done` holds, waiting briefly on the network between them; false when `maxFrames` ran out.
    bool framesUntil(const std::function<bool()>& done, int maxFrames = 2000, float dt = 1.0F / 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            frames(1, dt);
            network->http.waitForActivity(std::chrono::milliseconds(5));
            network->gameServices.waitForWork(std::chrono::milliseconds(5));
        }
        return done();
    }

    int analyticsStarts = 0;
    int timeReads = 0;
    platform::DurableWriter writer;
    platform::SaveFileManager saveFiles;
    platform::Settings settings;
    platform::Preferences preferences;
    platform::TypedStore typedStore;
    std::unique_ptr<LocalNetworkServices> network;
    engine::VirtualWallClock* wallClock = nullptr;
    std::unique_ptr<engine::World> world;
};

} // namespace kerb::services::testing
