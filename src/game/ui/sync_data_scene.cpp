/*
 * Runs a short stop between two loads of the play scene, in which the cloud copy replaces the
 * local data. The builder makes the scene from its layout, or from one bare object if the layout
 * fails to load. Once the component starts, its routine carries the work from the first wait to
 * the scene change.
 */
#include "game/ui/sync_data_scene.hpp"

#include "data/my_game_save.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_art.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "game/ui/asset_json.hpp"
#include "game/ui/settings.hpp"
#include "game/ui/settings_tuning.hpp"
#include "services/cloud_data_controller.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

namespace {

void build(kerb::engine::World& world, kerb::engine::Scene& /*scene*/) {
    try {
        kerb::engine::Object& root = kerb::engine::Layout::load(AssetsOf(world) / SyncDataScene::LayoutFile,
                                                                kerb::engine::LayoutRegistry::of(world))
                                         .build(world);
        kerb::engine::registerLayoutArt(world, root);
    } catch (const kerb::engine::LayoutError& e) {
        // Without its layout the scene still restores: the routine is what matters.
        spdlog::error("{}", e.what());
        world.createObject("SyncDataScene").add<SyncDataScene>();
    }
}

} // namespace

void SyncDataScene::start() {
    kerb::engine::startRoutine(*this, Run());
}

kerb::engine::Routine SyncDataScene::Run() {
    // Both waits below run on game time, so a time scale left at 0 by a paused level would hold
    // the scene here for good.
    world().time().timeScale = 1;
    const double wait = SettingsTuning::Of(world()).syncWaitSeconds;
    co_await kerb::engine::seconds(wait);
    // The reload must follow the restore, or it would read the old data.
    if (kerb::services::CloudDataController::SyncLoadedData()) {
        kerb::data::MyGameSave::ForceLoadData();
        Setting::isSyncData(true);
        SavedPlayingLevel::CleanSaveData();
    } else {
        spdlog::error("the cloud copy was not restored; the local data stays");
    }
    // Reached on success and on failure alike; a setting of 1.5 seconds keeps the scene up for at
    // least 3.
    co_await kerb::engine::seconds(wait);
    world().loadScene(std::string(GameplaySceneName));
}

void registerSyncDataScene(kerb::engine::World& world) {
    world.registerScene(std::string(SyncDataScene::SceneName), {{}, build});
}

} // namespace Game::Gameplay::Scripts::Ui
