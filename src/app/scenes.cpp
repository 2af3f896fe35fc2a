/*
 * Prepares the world for its first scene and then loads it. Level files, layout types, service
 * hooks, the level flow and the remote values are put on the world first, since scenes and
 * services find them there. The loading screen is built from a layout file, and the remaining
 * services start from a phase callback once a scene is active.
 */
#include "app/scenes.hpp"

#include "app/app.hpp"
#include "app/app_level_flow.hpp"
#include "app/app_remote_values.hpp"
#include "data/data_services.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/layout.hpp"
#include "game/liveops/live_ops_types.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/puzzle_types.hpp"
#include "game/shop/shop_flow.hpp"
#include "game/shop/shop_types.hpp"
#include "game/ui/popup_layouts.hpp"
#include "game/ui/sync_data_scene.hpp"
#include "platform/local_stores.hpp"
#include "services/analytics_activator.hpp"
#include "services/home_types.hpp"
#include "services/initialize_sdks.hpp"
#include "services/monitoring_events.hpp"
#include "services/service_hooks.hpp"

#include <filesystem>
#include <optional>
#include <spdlog/spdlog.h>

namespace kerb::app {

using namespace kerb::engine;
namespace gs = Game::Gameplay::Scripts;

namespace {

// The number of consecutive level files Level1.json, Level2.json, ...
int countLevels(const std::filesystem::path& folder) {
    // Stops at the first gap: with levels 1, 2 and 4 present the answer is 2. The error code keeps
    // an unreadable folder from throwing; it counts as having no more files.
    int n = 0;
    std::error_code ec;
    while (std::filesystem::exists(folder / ("Level" + std::to_string(n + 1) + ".json"), ec))
        ++n;
    return n;
}

// What the services ask of the game: the analytics start, the server-time
// event for the play scene's listeners, and the number of level files.
class AppServiceHooks final : public services::ServiceHooks {
  public:
    explicit AppServiceHooks(World& world) : world_(world) {}
    void StartAnalytics() override { services::MonitoringEvents::Initialize(); }
    void TimeServerRequested() override {
        // The event is dropped when no object in the world carries these events.
        if (auto* events = world_.findFirst<gs::GameEvents>()) events->OnTimeServerRequested();
    }
    std::optional<int> LevelCount() override {
        // Counted anew on each call from the folder in use, so a replaced levels folder is
        // respected. No files gives an empty result, not zero.
        const int n = countLevels(gs::LevelSource::Of(world_).levelFolder);
        return n > 0 ? std::optional(n) : std::nullopt;
    }

  private:
    World& world_;
};

// The loading screen, from its layout.
void buildLoading(World& w, Scene& /*scene*/) {
    const auto& assets = gs::LevelSource::Of(w).assets;
    // A layout that fails to load is logged and the exception stops here, so loading the scene
    // goes on.
    try {
        Layout::load(assets / "layouts" / "loading.json", LayoutRegistry::of(w)).build(w);
    } catch (const LayoutError& e) {
        spdlog::error("{}", e.what());
    }
}

} // namespace

void registerScenes(App& app) {
    World& w = app.world();
    // Relies on the data services having been set on the world already; the pointer is not
    // checked.
    auto& files = *data::DataServices::Of(w).fileSystem;
    auto source = gs::LevelSource::inAssets(files, app.assets());
    // A replaced levels folder also clears the dynamic folder, so the one from the assets is not
    // mixed with it.
    if (app.options().levelsDir) {
        source.levelFolder = *app.options().levelsDir;
        source.dynamicFolder.clear();
    }
    gs::LevelSource::Of(w) = std::move(source);
    // All types must be in the registry before a layout that names them is built.
    gs::registerPuzzleTypes(LayoutRegistry::of(w));
    gs::registerScreenTypes(LayoutRegistry::of(w));
    Game::LiveOps::registerLiveOpsTypes(LayoutRegistry::of(w));
    gs::Ui::PopupLayouts::RegisterKit(w, LayoutRegistry::of(w));
    Game::Shop::registerShopTypes(LayoutRegistry::of(w));
    services::registerHomeTypes(LayoutRegistry::of(w));
    services::ServiceHooks::Install(w, std::make_unique<AppServiceHooks>(w));
    gs::LevelFlow::Install(w, std::make_unique<AppLevelFlow>(w));
    Game::Shop::InstallShop(w);
    gs::RemoteValues::Install(w, std::make_unique<AppRemoteValues>());
    gs::registerGameplayScene(w);
    gs::Ui::registerSyncDataScene(w);

    // Before the first scene: the analytics; once it has loaded: the other services.
    services::AnalyticsActivator::Activate();
    w.registerScene("Loading", {{}, buildLoading});
    w.loadScene("Loading");
    // Tested each time the phase runs, until the services report that they are initialised; after
    // that the callback does nothing.
    w.onPhase(Phase::Services, [&w] {
        if (!services::InitializeSDKs::isInitialized() && w.activeScene())
            services::InitializeSDKs::OnRuntimeInitialized();
    });
}

} // namespace kerb::app
