// Every shipped level is won by real taps in the real game: the App runs
// headless, and each tap of the level's winning order goes through the input
// path at a pixel where the game's own tap rule picks that car. Four spaces,
// no booster.
#include "app/app.hpp"
#include "app/test_driver.hpp"
#include "data/profile.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/car_park_view.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/player_controller.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>

namespace fs = std::filesystem;
namespace gs = Game::Gameplay::Scripts;
using namespace kerb::engine;
using kerb::app::App;
using kerb::app::TestDriver;
using Json = nlohmann::json;

namespace {

const fs::path solutions = fs::path(KERB_SOURCE_DIR) / "tests" / "play" / "solutions";

std::vector<std::string> solutionNames() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(solutions))
        if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        auto num = [](const std::string& s) { return std::stoi(s.substr(s.find_first_of("0123456789"))); };
        return a.size() != b.size() ? a < b : (num(a) != num(b) ? num(a) < num(b) : a < b);
    });
    return names;
}

struct Game {
    fs::path data;
    std::unique_ptr<App> app;
    std::unique_ptr<TestDriver> driver;

    Game(const std::string& name, int level, bool dynamic) {
        data = fs::temp_directory_path() / ("kerb-levels-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(data);
        fs::create_directories(data);
        // The level test group that plays the dynamic variants of levels 2 and 3.
        std::ofstream(data / "preferences.json") << Json{{"config_level_type", dynamic ? 1 : 0}}.dump();
        kerb::app::AppOptions o;
        o.dataDir = data;
        o.headless = true;
        o.silent = true;
        o.seed = 11;
        o.width = 1080;
        o.height = 1920;
        o.nowUnixSeconds = 1798761600;
        app = std::make_unique<App>(o);
        driver = std::make_unique<TestDriver>(*app);
        waitFor([&] { return phase() == gs::GamePhase::Play; }, 30);
        kerb::data::Profile::Level(level);
        kerb::data::Profile::LevelDisplay(level);
        kerb::data::Profile::TutorialCompleted(level != 1);
        app->world().loadScene(std::string(gs::GameplaySceneName));
        driver->wait(0.1);
        waitFor([&] { return phase() == gs::GamePhase::Play; }, 30);
    }
    ~Game() {
        driver.reset();
        app.reset();
        fs::remove_all(data);
    }

    World& world() { return app->world(); }
    std::optional<gs::GamePhase> phase() {
        auto* g = world().findFirst<gs::Gameplay>();
        return g ? std::optional(g->CurrentPhase()) : std::nullopt;
    }
    template <class F> bool waitFor(F&& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            driver->wait(1.0 / 60);
        }
        return done();
    }
    // Nothing moves and the car park has looked the same for a second.
    bool settle(double seconds = 60) {
        std::string last;
        int same = 0;
        return waitFor(
            [&] {
                for (auto* c : world().findAll<gs::CarControl>())
                    if (c->isMove) {
                        same = 0;
                        return false;
                    }
                // A cone still counting down blocks what the model already counts as free.
                for (auto* k : world().findAll<gs::Cone>())
                    if (k->object().activeInHierarchy() && k->GetRealValue() <= 0) {
                        same = 0;
                        return false;
                    }
                const auto v = gs::describeCarPark(world());
                std::string sig;
                // Belt cars change their clear flag as they ride; the lot settles without them.
                for (auto* c : world().findAll<gs::CarControl>())
                    if (c->object().activeInHierarchy() && !c->conveyorBelt)
                        sig += std::to_string(static_cast<int>(c->carInfo.carColor)) +
                               (c->CheckCanMove() ? "c" : "b");
                for (const auto& p : v.parked)
                    sig += "|" + std::to_string(p.taken);
                same = sig == last ? same + 1 : 0;
                last = sig;
                return same >= 60;
            },
            seconds);
    }
};

// The car a tap of the solution means: by colour and size, nearest its place.
gs::CarControl* findCar(World& w, const Json& tap) {
    gs::CarControl* best = nullptr;
    float bestDistance = 1e9F;
    const glm::vec2 at{tap["x"].get<float>(), tap["y"].get<float>()};
    for (auto* c : w.findAll<gs::CarControl>()) {
        if (!c->canInteract || c->isMove) continue;
        // A belt car is tapped where the winning order tapped it, once it rides there.
        if (tap.contains("belt") && std::abs(c->transform().position().x - tap["x"].get<float>()) > 0.03F)
            continue;
        if (static_cast<int>(c->carInfo.carColor) != tap["color"].get<int>() ||
            static_cast<int>(c->carInfo.carSize) != tap["size"].get<int>())
            continue;
        const glm::vec3 p = c->transform().position();
        const float d = glm::length(glm::vec2(p) - at);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    return best;
}

// The car the game's tap rule picks at a world point, as the tap input sorts it.
gs::CarControl* pickedAt(World& w, glm::vec2 point) {
    auto* controller = w.findFirst<gs::PlayerController>();
    auto hits =
        w.system<Physics2D>().rayIntersectionAll(point, controller ? controller->layerMask : kAllLayers);
    for (const auto& h : hits)
        if (h.collider->object().compareTag("Obstacle")) return nullptr;
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        auto key = [](const RaycastHit2D& h) {
            const Object* p = h.collider->object().parent();
            return p ? p->transform().position().y : h.collider->object().transform().position().y;
        };
        return key(a) < key(b);
    });
    for (const auto& h : hits)
        if (auto* car = h.collider->object().getInParent<gs::CarControl>(); car && car->canInteract)
            return car;
    return nullptr;
}

// A pixel where a tap picks `car`, searched over its footprint.
std::optional<glm::vec2> tapPixel(World& w, gs::CarControl& car) {
    Camera* cam = Camera::main(w);
    if (!cam) return std::nullopt;
    const Transform& t = car.transform();
    const glm::vec3 up = t.up();
    const glm::vec3 right = t.right();
    for (float along : {0.0F, 0.3F, -0.3F, 0.55F, -0.55F, 0.8F, -0.8F})
        for (float across : {0.0F, 0.2F, -0.2F}) {
            const glm::vec3 p = t.position() + up * along + right * across;
            if (pickedAt(w, glm::vec2(p)) == &car) return cam->worldToScreen(p);
        }
    return std::nullopt;
}

class Levels : public ::testing::TestWithParam<std::string> {};

TEST_P(Levels, WonByRealTapsWithFourSpacesAndNoBooster) {
    const std::string name = GetParam();
    std::ifstream in(solutions / (name + ".json"));
    const Json solution = Json::parse(in);
    const bool dynamic = name.rfind("Dynamic", 0) == 0;
    const int level = std::stoi(name.substr(name.find_first_of("0123456789")));
    Game game(name, level, dynamic);
    ASSERT_EQ(game.phase(), gs::GamePhase::Play) << name << " did not start";
    int n = 0;
    for (const Json& tap : solution["taps"]) {
        ++n;
        ASSERT_TRUE(game.settle()) << name << ": the car park did not settle before tap " << n;
        gs::CarControl* car = nullptr;
        game.waitFor([&] { return (car = findCar(game.world(), tap)) != nullptr; }, 120);
        ASSERT_NE(car, nullptr) << name << ": no tappable car for tap " << n << ": " << tap.dump();
        const auto pixel = tapPixel(game.world(), *car);
        ASSERT_TRUE(pixel) << name << ": no pixel picks the car of tap " << n;
        game.driver->tap(pixel->x, pixel->y);
        ASSERT_NE(game.phase(), gs::GamePhase::Lose) << name << " lost at tap " << n;
        game.driver->wait(0.1);
        // A car the level's order calls clear must set off to a space, not bump into something.
        ASSERT_TRUE(car->isGoToParking || !car->object().activeInHierarchy())
            << name << ": the car of tap " << n << " bumped: " << tap.dump();
    }
    EXPECT_TRUE(game.waitFor([&] { return game.phase() == gs::GamePhase::Win; }, 120))
        << name << " was not won; phase " << static_cast<int>(game.phase().value_or(gs::GamePhase::Init));
}

INSTANTIATE_TEST_SUITE_P(Shipped, Levels, ::testing::ValuesIn(solutionNames()),
                         [](const ::testing::TestParamInfo<std::string>& p) { return p.param; });

} // namespace
