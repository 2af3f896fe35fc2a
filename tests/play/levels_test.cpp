// Every shipped level is won by real taps in the real game: the App runs
// headless, and each tap of the level's winning order goes through the input
// path at a pixel where the game's own tap rule picks that car. Four spaces,
// no booster.
#include "play_game.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using kerb::engine::World;
using kerb::playtest::PlayGame;
namespace fs = std::filesystem;
namespace gs = Game::Gameplay::Scripts;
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

class Levels : public ::testing::TestWithParam<std::string> {};

TEST_P(Levels, WonByRealTapsWithFourSpacesAndNoBooster) {
    const std::string name = GetParam();
    std::ifstream in(solutions / (name + ".json"));
    const Json solution = Json::parse(in);
    const bool dynamic = name.rfind("Dynamic", 0) == 0;
    const int level = std::stoi(name.substr(name.find_first_of("0123456789")));
    PlayGame game(name, dynamic ? 1 : 0);
    game.playLevel(level);
    ASSERT_EQ(game.phase(), gs::GamePhase::Play) << name << " did not start";
    int n = 0;
    for (const Json& tap : solution["taps"]) {
        ++n;
        ASSERT_TRUE(game.settle()) << name << ": the car park did not settle before tap " << n;
        gs::CarControl* car = nullptr;
        game.waitFor([&] { return (car = findCar(game.world(), tap)) != nullptr; }, 120);
        ASSERT_NE(car, nullptr) << name << ": no tappable car for tap " << n << ": " << tap.dump();
        const auto pixel = game.pixelOf(*car);
        ASSERT_TRUE(pixel) << name << ": no pixel picks the car of tap " << n;
        game.tap(*pixel);
        ASSERT_NE(game.phase(), gs::GamePhase::Lose) << name << " lost at tap " << n;
        game.wait(0.1);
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
