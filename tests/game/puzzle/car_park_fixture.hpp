// The play scene with a small level of the test's own: the run of the level in play on a temporary folder,
// the input, spline and interface systems the car park uses, the scene "Gameplay" built from the source
// tree's layout, tables and art, and level files written by the test. Taps go through the real input path:
// a press and a release injected at the pixel of a world point, seen through the play camera.
#pragma once

#include "engine/input/input.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "engine/spline/spline_world.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout.hpp"
#include "game/puzzle/car_art.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/car_park_tuning.hpp"
#include "game/puzzle/gameplay_fixture.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/guest_element_art.hpp"
#include "game/puzzle/guest_manager.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/puzzle/puzzle_types.hpp"

#include <functional>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace Game::Gameplay::Scripts::testing {

inline const std::filesystem::path sourceAssets = KERB_SOURCE_DIR "/assets";

// One car of a test level.
struct TestCar {
    int color = 1;
    glm::vec2 at{0.0F};
    Directions heading = Directions::Top;
    CarSize size = CarSize::Small4Slots;
    bool mystery = false;
};

// A test level: its guests front first, its cars and its open spaces, with garages, belts and cones as
// JSON when the test needs them.
struct TestLevel {
    std::vector<int> guests;
    std::vector<TestCar> cars;
    int spaces = 4;
    float scale = 1;
    kerb::platform::Json cones = kerb::platform::Json::array();
    kerb::platform::Json belts = kerb::platform::Json::array();
    kerb::platform::Json garages = kerb::platform::Json::array();

    [[nodiscard]] std::string text() const {
        using kerb::platform::Json;
        Json list = Json::array();
        for (const TestCar& c : cars)
            list.push_back({{"carColor", c.color},
                            {"carSize", static_cast<int>(c.size)},
                            {"carPosition", {{"x", c.at.x}, {"y", c.at.y}, {"z", 0}}},
                            {"carDirection", static_cast<int>(c.heading)},
                            {"isMysteryCar", c.mystery}});
        return Json{{"LevelData",
                     {{"LevelScaleFactor", scale},
                      {"ParkingSpaceInit", spaces},
                      {"GuestColor", guests},
                      {"CarInfo", list},
                      {"GarageInfo", garages},
                      {"ConveyorBeltInfo", belts},
                      {"ConeInfo", cones}}}}
            .dump();
    }
};

class CarParkTest : public PuzzleTest {
  protected:
    static constexpr float frameTime = 1.0F / 60;

    CarParkTest() { kerb::data::Profile::TutorialCompleted(true); }

    // The assets the play scene is made from; a test may point it at a folder of its own.
    std::filesystem::path assets = sourceAssets;

    // Writes the level as level 1 and loads the play scene; runs until the queue has switched to Play.
    void load(const TestLevel& level) {
        writeLevel(1, level.text());
        prepare();
        run->world.loadScene(std::string(GameplaySceneName));
        for (int i = 0; i < 600 && phase() != GamePhase::Play; ++i)
            run->frames();
        ASSERT_EQ(phase(), GamePhase::Play) << "the level never started";
    }

    // The systems, tables and art the play scene needs beside the level in play's run.
    void prepare() {
        kerb::engine::World& w = run->world;
        w.addSystem<kerb::engine::Input>(w);
        if (!w.findSystem<kerb::engine::SplineWorld>()) w.addSystem<kerb::engine::SplineWorld>(w);
        w.addSystem<kerb::engine::EventSystem>(w);
        LevelSource& source = LevelSource::Of(w);
        const auto levels = source.levelFolder;
        source = LevelSource::inAssets(run->fs, assets);
        source.levelFolder = levels;
        source.dynamicFolder.clear();
        CarParkTuning::Load(w, run->fs, assets);
        CarArt::Load(w, run->fs, assets);
        ElementArt::Load(w, run->fs, assets);
        registerPuzzleTypes(kerb::engine::LayoutRegistry::of(w));
        registerGameplayScene(w);
        // The level elements' pooled objects, from their layouts.
        for (std::string_view name : {"Guest", "Cone", "ConveyorBelt", "GarageTop", "GarageTopLeft",
                                      "GarageLeft", "GarageRight", "GarageTopRight"}) {
            const auto file = assets / "layouts" / "prefabs" / (std::string(name) + ".json");
            if (std::filesystem::exists(file))
                w.system<kerb::engine::ObjectPool>().add(
                    kerb::engine::Layout::load(file, kerb::engine::LayoutRegistry::of(w)).prefab());
        }
    }

    [[nodiscard]] GamePhase phase() const {
        return Gameplay::HasInstance() ? Gameplay::Instance()->CurrentPhase() : GamePhase::Init;
    }
    static ParkingLotManager& lot() { return *ParkingLotManager::Instance(); }
    static Gameplay& gameplay() { return *Gameplay::Instance(); }

    void frames(int n = 1) { run->frames(n); }
    void seconds(float s) { run->seconds(s); }
    // Runs frames until `done` holds, at most `limit` seconds; whether it came to hold.
    bool until(const std::function<bool()>& done, float limit = 20) {
        for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i)
            frames();
        return done();
    }

    // The map's cars in the order the level lists them.
    [[nodiscard]] static std::vector<CarControl*> mapCars() {
        std::vector<CarControl*> out;
        for (const auto& h : lot().CarsInGame())
            if (h) out.push_back(h.get());
        return out;
    }
    [[nodiscard]] static CarControl& car(std::size_t index) { return *mapCars().at(index); }

    // A press and, a frame later, a release at the pixel where the camera shows `at`.
    void tapWorld(glm::vec2 at) {
        auto* camera = kerb::engine::Camera::main(run->world);
        ASSERT_NE(camera, nullptr);
        const glm::vec2 pixel = camera->worldToScreen(glm::vec3(at, 0));
        auto& input = run->world.system<kerb::engine::Input>();
        input.injectPress(pixel.x, pixel.y);
        frames();
        input.injectRelease(pixel.x, pixel.y);
        frames();
    }
    void tap(const CarControl& c) { tapWorld(glm::vec2(c.transform().position())); }

    [[nodiscard]] static std::vector<ParkingSpaceStatus> statuses() {
        std::vector<ParkingSpaceStatus> out;
        for (const auto& s : lot().parkingSpaces)
            out.push_back(s->CurrentStatus());
        return out;
    }
    [[nodiscard]] static int open() {
        int n = 0;
        for (const auto& s : lot().parkingSpaces)
            n += s->CurrentStatus() != ParkingSpaceStatus::Lock ? 1 : 0;
        return n;
    }
};

} // namespace Game::Gameplay::Scripts::testing
