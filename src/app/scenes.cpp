#include "app/scenes.hpp"

#include "app/app.hpp"
#include "app/interim_flow.hpp"
#include "data/data_services.hpp"
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/ui/layout.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/puzzle_types.hpp"
#include "platform/local_stores.hpp"

#include <filesystem>
#include <spdlog/spdlog.h>

namespace kerb::app {

using namespace kerb::engine;
namespace gs = Game::Gameplay::Scripts;

namespace {

// The number of consecutive level files Level1.json, Level2.json, ...
int countLevels(const std::filesystem::path& folder) {
    int n = 0;
    std::error_code ec;
    while (std::filesystem::exists(folder / ("Level" + std::to_string(n + 1) + ".json"), ec))
        ++n;
    return n;
}

// Loads the player's data, then the play scene, behind the title card.
class StartUp final : public Component {
  public:
    void start() override { startRoutine(*this, run()); }

  private:
    Routine run() {
        co_await endOfFrame();
        data::Profile::Initialize();
        const int levels = countLevels(gs::LevelSource::Of(world()).levelFolder);
        if (levels > 0) data::Profile::MaxLevel(levels);
        data::MyGameSave::LoadData();
        auto load = world().loadSceneAsync(std::string(gs::GameplaySceneName));
        load->allowSceneActivation = true;
    }
};

void buildTitle(World& w, Scene& /*scene*/) {
    Object& camera = w.createObject("Main Camera");
    camera.setTag("MainCamera");
    auto& cam = camera.add<Camera>();
    cam.backgroundColor = {0.37F, 0.78F, 0.45F, 1.0F};

    w.system<Graphics>().art().addFile("icon", "icons/kerbside.svg");
    Object& icon = w.createObject("Icon");
    auto& sr = icon.add<SpriteRenderer>();
    Sprite s;
    s.name = "icon";
    s.art = "icon";
    s.pixelSize = {256, 256};
    s.pixelsPerUnit = 40;
    sr.sprite = s;
    icon.transform().localPosition = {0, 2, 0};

    Object& title = w.createObject("Title");
    auto& text = title.add<WorldText>();
    text.text = "Kerbside";
    text.fontSize = 1.6F;
    text.color = {1, 1, 1, 1};
    text.outlineWidth = 0.12F;
    text.outlineColor = {0.1F, 0.25F, 0.45F, 1};
    title.transform().localPosition = {0, -3.5F, 0};

    w.createObject("StartUp").add<StartUp>();
}

} // namespace

void registerScenes(App& app) {
    World& w = app.world();
    auto& files = *data::DataServices::Of(w).fileSystem;
    auto source = gs::LevelSource::inAssets(files, app.assets());
    if (app.options().levelsDir) {
        source.levelFolder = *app.options().levelsDir;
        source.dynamicFolder.clear();
    }
    gs::LevelSource::Of(w) = std::move(source);
    gs::registerPuzzleTypes(LayoutRegistry::of(w));
    gs::registerScreenTypes(LayoutRegistry::of(w));
    gs::LevelFlow::Install(w, std::make_unique<InterimFlow>(w));
    gs::registerGameplayScene(w);

    w.registerScene("Title", {{}, buildTitle});
    w.loadScene("Title");
}

} // namespace kerb::app
