// The difficulty plan: one entry per level file with its seed, figure, number of cars and colours, how many
// cars a winning play keeps parked at once, the cars' scale and size mix, the special elements, and the
// shares of random and of thinking players it should let win. Read from a JSON file (tools/levelmaker/plan.json).
#pragma once

#include "scene_layout.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace levelmaker {

struct GarageSpot {
    glm::vec2 at{0.0F};
    int direction = 0;
};

struct LevelPlan {
    // The level's file under assets/levels without ".json", such as "Level/Level12".
    std::string file;
    std::uint64_t seed = 1;
    std::string figure = "grid";
    // All cars: in the lot, in garages and on belts.
    int cars = 4;
    int colors = 2;
    // How many cars the designed play keeps parked at once (1 to the open spaces): more interleaves the
    // guests of more cars.
    int window = 1;
    float scale = 1;
    // How much farther apart than the gap the figure keeps its cars: levels of few cars spread over the lot.
    float spread = 0;
    std::array<float, 3> sizes{1, 0, 0};
    int mystery = 0;
    int cones = 0;
    int garages = 0;
    int garageCars = 0;
    int belts = 0;
    int beltCars = 0;
    // The first level: four cars taken one after another in the order of the guests' colours.
    bool tutorial = false;
    // The shares of random and of thinking players that should win: the maker keeps the attempt nearest
    // to both ranges.
    std::array<double, 2> randomWin{0, 1};
    std::array<double, 2> thinkingWin{0, 1};
};

struct Plan {
    SceneLayout scene;
    std::vector<GarageSpot> garageSpots;
    glm::vec2 beltAt{0.0F, -6.9F};
    int randomGames = 500;
    int thinkingGames = 100;
    int attempts = 10;
    std::vector<LevelPlan> levels;
};

// Throws std::runtime_error naming the file on a fault.
[[nodiscard]] Plan readPlan(const std::filesystem::path& file);

} // namespace levelmaker
