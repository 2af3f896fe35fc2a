// The loading screen on a virtual clock: the fill bar's run with its three short pauses, the waits for the
// advertisement service, the player's data, the key-value file and the remote fetch, and the moment the
// play scene takes over.
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "engine/ui/image.hpp"
#include "platform/temp_folder.hpp"
#include "services/cloud_data_controller.hpp"
#include "services/home.hpp"
#include "services/initialize_sdks.hpp"
#include "services/remote_config_manager.hpp"
#include "services/services_run.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace kerb::services {
namespace {

using platform::Json;
using testing::ServicesRun;
using testing::testSettings;

constexpr float frame = 1.0F / 60;

struct Sample {
    double time = 0;
    float fill = 0;
    bool dataReady = false; // the profile and the key-value file are loaded
    bool fetched = false;
    bool inPlay = false;
};

// The run from the loading scene's first frame until "Gameplay" is active (or 20 s have passed).
std::vector<Sample> loadingRun(ServicesRun& run) {
    engine::World& w = *run.world;
    w.registerScene("Loading", {{}, [](engine::World& world, engine::Scene&) {
                                    // Kept, so that the bar can be read after the play scene took over.
                                    engine::Object& barObject = world.createObject("Fill");
                                    barObject.keepAcrossLoads();
                                    auto& bar = barObject.add<engine::Image>();
                                    bar.setFillAmount(0);
                                    world.createObject("Home").add<Home>().fillLoadingImage =
                                        bar.handle<engine::Image>();
                                }});
    w.registerScene("Gameplay", {[](engine::World&) { return std::vector<std::function<void()>>(4, [] {}); },
                                 [](engine::World& world, engine::Scene&) { world.createObject("Play"); }});
    w.loadScene("Loading");
    run.frames(1, frame);
    const engine::Handle<engine::Image> fill = w.findFirst<engine::Image>()->handle<engine::Image>();
    InitializeSDKs::OnRuntimeInitialized();

    std::vector<Sample> samples;
    for (int i = 0; i < 20 * 60; ++i) {
        run.frames(1, frame);
        const bool inPlay = w.activeScene() && w.activeScene()->name() == "Gameplay";
        samples.push_back({w.time().unscaledTime, fill ? fill->fillAmount() : -1.0F,
                           CloudDataController::isSyncDataComplete() && data::MyGameSave::isLoaded(),
                           RemoteConfigManager::isFetched(), inPlay});
        if (inPlay) break;
    }
    return samples;
}

TEST(LoadingScreen, FillsWithThreePausesHoldsBelowFullUntilEverythingIsInThenLetsThePlaySceneIn) {
    platform::testing::TempFolder folder;
    platform::PosixFileSystem fs;
    // No remote defaults: the fetch never starts, and the start stops waiting for it after 5 s.
    ServicesRun run(folder.path() / "data", fs, testSettings({{"serviceStartLimitSeconds", 5}}));
    const auto samples = loadingRun(run);
    ASSERT_FALSE(samples.empty());
    ASSERT_TRUE(samples.back().inPlay) << "the play scene never took over";
    EXPECT_EQ(run.world->time().targetFrameRate, 60);

    // The bar only grows, and shows full only once the play scene may activate.
    std::optional<double> nearlyFull;
    std::optional<std::size_t> firstFull;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const Sample& s = samples[i];
        if (i > 0) {
            EXPECT_GE(s.fill, samples[i - 1].fill) << "at " << s.time;
        }
        if (!nearlyFull && s.fill >= 0.9F) nearlyFull = s.time;
        if (!firstFull && s.fill >= 1.0F) firstFull = i;
    }
    // 1.8 s of frames, plus three pauses of 0.2 to 0.8 s, each followed by one more frame.
    ASSERT_TRUE(nearlyFull.has_value());
    EXPECT_GE(*nearlyFull, 1.8 + 3 * 0.2);
    EXPECT_LE(*nearlyFull, 1.8 + 3 * (0.8 + frame) + 4 * frame);

    ASSERT_TRUE(firstFull.has_value()) << "the bar was never set full";
    for (std::size_t i = 0; i < *firstFull; ++i) {
        EXPECT_LT(samples[i].fill, 1.0F);
        EXPECT_FALSE(samples[i].inPlay);
    }
    // Full only after the data and the fetch (here: its time limit) are in, and in the frame that lets the
    // play scene in.
    const Sample& full = samples[*firstFull];
    EXPECT_TRUE(full.inPlay);
    EXPECT_TRUE(full.dataReady);
    EXPECT_TRUE(full.fetched);
    EXPECT_GE(full.time, 5.0);
    const auto fetched = std::ranges::find_if(samples, [](const Sample& s) { return s.fetched; });
    ASSERT_NE(fetched, samples.end());
    EXPECT_TRUE(fetched->dataReady) << "the player's data are loaded before the fetch is waited for";
    // The start-up step loaded the profile and gave it the level count.
    EXPECT_EQ(data::Profile::MaxLevel(), 42);
    EXPECT_EQ(run.world->findFirst<Home>(), nullptr) << "the loading scene went away";
}

} // namespace
} // namespace kerb::services
