// A play screen without the car park: a world on a virtual clock with routines, tweens, silent sound, input
// and the interface's event system; the player data on a temporary folder; the assets of the source tree;
// a camera and the play screen's canvas with the display built from its layout.
#pragma once

#include "data/data_services.hpp"
#include "data/profile.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout.hpp"
#include "game/level/config_tables.hpp"
#include "game/level/theme_manager.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/puzzle/puzzle_types.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/save_file_manager.hpp"
#include "platform/settings.hpp"
#include "platform/temp_folder.hpp"

#include <gtest/gtest.h>
#include <string>

namespace Game::Gameplay::Scripts::Ui::testing {

namespace engine = kerb::engine;

inline const std::filesystem::path sourceAssets = KERB_SOURCE_DIR "/assets";

class ScreenTest : public ::testing::Test {
  protected:
    static constexpr float frameTime = 1.0F / 60;

    kerb::platform::testing::TempFolder folder;
    kerb::platform::PosixFileSystem fs;
    kerb::platform::DurableWriter writer{fs, kerb::platform::WriteMode::Synchronous};
    kerb::platform::SaveFileManager saveFiles{fs, writer, folder.path()};
    kerb::platform::Settings settings{kerb::platform::Json{{"profilePassPhrase", "a phrase for tests"},
                                                           {"appIdentifier", "test.kerbside"}}};
    engine::World world{7, std::make_unique<engine::VirtualWallClock>(1'709'647'629'000)};
    engine::RoutineRunner& routines = world.addSystem<engine::RoutineRunner>(world);
    engine::TweenSystem& tweens = world.addSystem<engine::TweenSystem>(world);
    engine::AudioSystem& audio = world.addSystem<engine::AudioSystem>(world, engine::audio::Output::Silent);
    engine::Input& input = world.addSystem<engine::Input>(world);
    engine::EventSystem& events = world.addSystem<engine::EventSystem>(world);
    engine::Camera* camera = nullptr;
    engine::Object* canvas = nullptr;

    ScreenTest() {
        world.makeCurrent();
        kerb::data::DataServices::Of(world) =
            kerb::data::DataServices{&fs, &writer, &saveFiles, &settings, folder.path()};
        LevelSource::Of(world) = LevelSource::inAssets(fs, sourceAssets);
        registerScreenTypes(engine::LayoutRegistry::of(world));
        kerb::data::Profile::Initialize();
        engine::Object& cameraObject = world.createObject("Main Camera");
        cameraObject.setTag("MainCamera");
        camera = &cameraObject.add<engine::Camera>();
        canvas = &world.createObject("Canvas");
        canvas->add<engine::Canvas>();
    }

    void frames(int n, float dt = frameTime) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
    // Runs frames for `seconds` of real time.
    void run(double seconds) { frames(static_cast<int>(seconds / frameTime + 0.5)); }

    // The display, built from its layout under the canvas.
    engine::Object& buildHud() {
        return engine::Layout::load(sourceAssets / "layouts/prefabs/hud.json",
                                    engine::LayoutRegistry::of(world))
            .build(world, canvas);
    }

    // The level in play, standing in the given phase.
    Scripts::Gameplay& level(GamePhase phase = GamePhase::Play) {
        if (!ThemeManager::HasInstance()) {
            auto& themes = world.createObject("ThemeManager").add<ThemeManager>();
            Result<ThemeTable> table = loadThemeTable(fs, sourceAssets);
            EXPECT_TRUE(table);
            if (table) themes.themeTable = std::make_shared<const ThemeTable>(std::move(table).value());
        }
        auto& g = world.createObject("Gameplay").add<Scripts::Gameplay>();
        // Its start step sets the time scale: let it run first.
        frames(1);
        g.currentPhase = phase;
        g.previousPhase = GamePhase::Init;
        return g;
    }

    // The pixel at the centre of an object's rectangle on the current screen.
    glm::vec2 centreOf(const engine::Object& o) {
        for (const engine::CanvasLayer& layer : engine::layOutCanvases(world))
            for (const engine::CanvasNode& n : layer.nodes)
                if (n.object == &o)
                    return layer.fit.toPixel(
                        n.toCanvasPoint({n.rect.x + n.rect.width / 2, n.rect.y + n.rect.height / 2}));
        ADD_FAILURE() << o.name() << " is not laid out";
        return {};
    }
    void tap(glm::vec2 px) {
        input.injectPress(px.x, px.y);
        world.frame(frameTime);
        input.injectRelease(px.x, px.y);
        world.frame(frameTime);
    }
};

} // namespace Game::Gameplay::Scripts::Ui::testing
