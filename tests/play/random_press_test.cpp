// Seeded random pressing of the real game: a player taps any button that a tap would reach (on the play
// screen, in pop-ups, on the purchase sheet and on house advertisements) and now and then a clear car, for
// several levels. Nothing may crash, the coins never go below zero, and the game is never left paused,
// stopped or deaf to taps with nothing on screen to press.
#include "data/profile.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/player_controller.hpp"
#include "play_game.hpp"

#include <gtest/gtest.h>
#include <random>

using kerb::playtest::PlayGame;
namespace gs = Game::Gameplay::Scripts;

namespace {

struct Course {
    unsigned seed;
    int level;
};

constexpr int steps = 120;

class RandomPress : public ::testing::TestWithParam<Course> {
  protected:
    std::unique_ptr<PlayGame> game;

    nlohmann::ordered_json state() { return game->driver->execute("state"); }

    // Stuck: the game stands still (paused, time stopped or taps off) while nothing can be pressed.
    bool stuck() {
        const auto s = state();
        if (s.value("scene", std::string()) != "Gameplay") return false;
        const auto phase = game->phase();
        if (!phase || *phase == gs::GamePhase::Win || *phase == gs::GamePhase::Lose) return false;
        const auto* controller = game->controller();
        const bool still = *phase == gs::GamePhase::Pause || game->world().time().timeScale == 0 ||
                           (controller && !controller->uiInteractable);
        return still && s["buttons"].empty();
    }
};

TEST_P(RandomPress, NeverCrashesNeverGoesBelowZeroCoinsAndNeverStandsStillWithNothingToPress) {
    const Course run = GetParam();
    std::mt19937 rng(run.seed);
    game = std::make_unique<PlayGame>("press-" + std::to_string(run.seed));
    kerb::data::Profile::CoinAmount(300);
    game->playLevel(run.level);
    int presses = 0;
    for (int step = 0; step < steps; ++step) {
        SCOPED_TRACE("seed " + std::to_string(run.seed) + ", step " + std::to_string(step));
        const auto s = state();
        const auto& buttons = s["buttons"];
        if (!buttons.empty() && std::bernoulli_distribution(0.7)(rng)) {
            const auto& b = buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng)];
            game->tap({b["x"].get<float>(), b["y"].get<float>()});
            ++presses;
        } else if (const auto cars = game->world().findAll<gs::CarControl>(); !cars.empty()) {
            gs::CarControl* car = cars[std::uniform_int_distribution<std::size_t>(0, cars.size() - 1)(rng)];
            if (car->object().activeInHierarchy())
                if (const auto pixel = game->pixelOf(*car)) game->tap(*pixel);
        }
        game->wait(std::uniform_real_distribution<double>(0.2, 1.2)(rng));
        EXPECT_GE(kerb::data::Profile::CoinAmount(), 0);
        // A pop-up on its way in or out has no button for a moment, and the loading cover stands over the
        // screen while a sign-in or cloud copy runs on its worker; standing still must not last.
        if (stuck()) {
            game->waitFor([&] { return !stuck(); }, 30);
            ASSERT_FALSE(stuck()) << "the game stands still with nothing on screen to press: "
                                  << state().dump();
        }
    }
    RecordProperty("presses", presses);
    EXPECT_GT(presses, steps / 4);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPress, ::testing::Values(Course{1, 3}, Course{2, 16}, Course{3, 27}),
                         [](const ::testing::TestParamInfo<Course>& p) {
                             return "Seed" + std::to_string(p.param.seed);
                         });

} // namespace
