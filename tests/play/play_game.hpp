// The game as the level play tests drive it: the real App, headless at a virtual 60 frames a second, on a
// data folder of its own, with its test driver; a level started from the profile; waits frame by frame; and
// taps at a pixel where the game's own tap rule picks a given car, sent through the real input path.
#pragma once

#include "app/app.hpp"
#include "app/test_driver.hpp"
#include "data/profile.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "headless_options.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <unistd.h>

namespace kerb::playtest {

namespace fs = std::filesystem;
namespace gs = Game::Gameplay::Scripts;

class PlayGame {
  public:
    // A new, empty data folder named after `name`. Level test group 1 plays the dynamic variants of the
    // levels that have one; `levels` replaces the folder of the level files.
    explicit PlayGame(const std::string& name, int levelTestGroup = 0,
                      std::optional<fs::path> levels = std::nullopt)
        : data(fs::temp_directory_path() / ("kerb-play-" + std::to_string(::getpid()) + "-" + name)),
          levels_(std::move(levels)) {
        fs::remove_all(data);
        fs::create_directories(data);
        std::ofstream(data / "preferences.json")
            << nlohmann::json{{"config_level_type", levelTestGroup}}.dump();
        start();
    }
    PlayGame(const PlayGame&) = delete;
    PlayGame& operator=(const PlayGame&) = delete;
    ~PlayGame() {
        stop();
        fs::remove_all(data);
    }

    // Plays `level` from its file, with the tutorial done from level 2 on.
    void playLevel(int level) {
        kerb::data::Profile::Level(level);
        kerb::data::Profile::LevelDisplay(level);
        kerb::data::Profile::TutorialCompleted(level != 1);
        world().loadScene(std::string(gs::GameplaySceneName));
        driver->wait(0.1);
        waitFor([&] { return phase() == gs::GamePhase::Play; }, 30);
        dismissPopups();
    }

    // Closes what opens by itself as a level starts (offers, the race's pop-up), as a player would, and
    // waits for play to come back.
    void dismissPopups() {
        for (int i = 0; i < 8; ++i) {
            wait(0.6);
            if (!driver->execute("press close").value("ok", false)) break;
        }
        waitFor([&] { return phase() == gs::GamePhase::Play; }, 10);
    }

    // Quits as closing the window does, and starts the game again on the same folder.
    void restart() {
        stop();
        start();
    }
    // As after a game killed at some moment: starts again on `snapshot`, a copy of the folder as it stood on
    // disk then.
    void restartFrom(const fs::path& snapshot) {
        stop();
        fs::remove_all(data);
        fs::copy(snapshot, data, fs::copy_options::recursive);
        start();
    }

    kerb::engine::World& world() { return app->world(); }
    std::optional<gs::GamePhase> phase() {
        auto* g = world().findFirst<gs::Gameplay>();
        return g ? std::optional(g->CurrentPhase()) : std::nullopt;
    }
    gs::PlayerController* controller() { return world().findFirst<gs::PlayerController>(); }

    // Runs frames until `done` holds, at most `seconds` of game time; `onFrame` runs after every frame.
    template <class F> bool waitFor(F&& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void wait(double seconds) {
        waitFor([] { return false; }, seconds);
    }

    // The scene is quiet (no car away from its place, no guest walking, no garage letting a car out, and
    // every taken space holds a parked car, so no full car is still on its way out) and the car park has
    // looked the same for half a second. The cars and cones are looked up, and whether each car's way is
    // clear is taken, every quarter of a second: a search of the world and the casts cost more than a frame.
    bool settle(double seconds = 60) {
        std::vector<gs::CarControl*> cars;
        std::vector<gs::Cone*> cones;
        std::string ways;
        std::string last;
        int same = 0;
        int frames = 0;
        return waitFor(
            [&] {
                if (frames++ % 15 == 0) {
                    cars = world().findAll<gs::CarControl>();
                    cones = world().findAll<gs::Cone>();
                    ways.clear();
                    // Belt cars change their clear flag as they ride; the lot settles without them.
                    for (auto* c : cars)
                        if (c->object().activeInHierarchy() && !c->conveyorBelt)
                            ways += std::to_string(static_cast<int>(c->carInfo.carColor)) +
                                    (c->CheckCanMove() ? "c" : "b");
                }
                const bool moving =
                    std::ranges::any_of(cars, [](const gs::CarControl* c) { return c->isMove; });
                // A cone still counting down blocks what the level maker already counts as free.
                const bool counting = std::ranges::any_of(cones, [](gs::Cone* k) {
                    return k->object().activeInHierarchy() && k->GetRealValue() <= 0;
                });
                std::string sig = ways;
                bool spacesHeld = false;
                if (gs::ParkingLotManager::HasInstance()) {
                    const gs::ParkingLotManager& lot = *gs::ParkingLotManager::Instance();
                    for (const auto& h : lot.CarInParking())
                        if (const gs::CarControl* p = h.get()) sig += "|" + std::to_string(p->CurrentGuest());
                    const auto taken = std::ranges::count_if(lot.parkingSpaces, [](const auto& h) {
                        return h && h->CurrentStatus() == gs::ParkingSpaceStatus::Busy;
                    });
                    spacesHeld = taken == std::ranges::count_if(lot.CarInParking(), [](const auto& h) {
                                     return h.get() != nullptr;
                                 });
                }
                const bool quiet =
                    !moving && !counting && spacesHeld && gs::SavedPlayingLevel::IsSettled(world());
                same = quiet && sig == last ? same + 1 : 0;
                last = sig;
                return same >= 30;
            },
            seconds);
    }

    // The car the game's tap rule picks at a world point, as the tap input sorts the hits.
    gs::CarControl* pickedAt(glm::vec2 point) {
        gs::PlayerController* c = controller();
        auto hits = world().system<kerb::engine::Physics2D>().rayIntersectionAll(
            point, c ? c->layerMask : kerb::engine::kAllLayers);
        for (const auto& h : hits)
            if (h.collider->object().compareTag("Obstacle")) return nullptr;
        std::stable_sort(hits.begin(), hits.end(),
                         [](const kerb::engine::RaycastHit2D& a, const kerb::engine::RaycastHit2D& b) {
                             auto key = [](const kerb::engine::RaycastHit2D& h) {
                                 const kerb::engine::Object* p = h.collider->object().parent();
                                 return p ? p->transform().position().y
                                          : h.collider->object().transform().position().y;
                             };
                             return key(a) < key(b);
                         });
        for (const auto& h : hits)
            if (auto* car = h.collider->object().getInParent<gs::CarControl>(); car && car->canInteract)
                return car;
        return nullptr;
    }

    // A pixel where a tap picks `car`, searched over its footprint.
    std::optional<glm::vec2> pixelOf(gs::CarControl& car) {
        kerb::engine::Camera* cam = kerb::engine::Camera::main(world());
        if (!cam) return std::nullopt;
        const kerb::engine::Transform& t = car.transform();
        const glm::vec3 up = t.up();
        const glm::vec3 right = t.right();
        for (float along : {0.0F, 0.3F, -0.3F, 0.55F, -0.55F, 0.8F, -0.8F})
            for (float across : {0.0F, 0.2F, -0.2F}) {
                const glm::vec3 p = t.position() + up * along + right * across;
                if (pickedAt(glm::vec2(p)) == &car) return cam->worldToScreen(p);
            }
        return std::nullopt;
    }
    std::optional<glm::vec2> pixelAt(glm::vec2 point) {
        kerb::engine::Camera* cam = kerb::engine::Camera::main(world());
        if (!cam) return std::nullopt;
        return cam->worldToScreen(glm::vec3(point, 0));
    }
    // A press and release at the pixel through the real input path, and the frames that takes.
    void tap(glm::vec2 pixel) {
        driver->tap(pixel.x, pixel.y);
        if (onFrame) {
            onFrame();
            onFrame();
        }
    }

    fs::path data;
    std::unique_ptr<kerb::app::App> app;
    std::unique_ptr<kerb::app::TestDriver> driver;
    // Runs after every frame that the waits and taps run.
    std::function<void()> onFrame;

  private:
    std::optional<fs::path> levels_;

    void start() {
        kerb::app::AppOptions o = kerb::testing::headlessOptions(data, 11);
        o.levelsDir = levels_;
        app = std::make_unique<kerb::app::App>(o);
        driver = std::make_unique<kerb::app::TestDriver>(*app);
        waitFor([&] { return phase() == gs::GamePhase::Play; }, 30);
        dismissPopups();
    }
    void stop() {
        if (driver) driver->execute("quit");
        driver.reset();
        app.reset();
    }
    void frame() {
        driver->wait(1.0 / 60);
        if (onFrame) onFrame();
    }
};

} // namespace kerb::playtest
