/*
 * Reads the level plan from JSON into a Plan: the scene's measures and spots first, then the game
 * counts, then one LevelPlan per entry in file order. Required keys are fetched with at(), which
 * throws when they are missing, while optional ones keep the defaults of the structs. readPlan
 * turns any JSON exception from these steps into a runtime_error that names the file.
 */
#include "plan.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace levelmaker {

namespace {

// Takes the first two elements as x and y; a shorter array throws, and further elements are
// ignored.
glm::vec2 vec2Of(const nlohmann::ordered_json& j) {
    return {j.at(0).get<float>(), j.at(1).get<float>()};
}

// Only file and seed are required. Passing the field's own value as the fallback keeps its default
// in one place, the struct.
LevelPlan levelOf(const nlohmann::ordered_json& j) {
    LevelPlan p;
    p.file = j.at("file").get<std::string>();
    p.seed = j.at("seed").get<std::uint64_t>();
    p.figure = j.value("figure", p.figure);
    p.cars = j.value("cars", p.cars);
    p.colors = j.value("colors", p.colors);
    p.window = j.value("window", p.window);
    p.scale = j.value("scale", p.scale);
    p.spread = j.value("spread", p.spread);
    // When given, the array must hold all three sizes, as a shorter one throws.
    if (j.contains("sizes")) p.sizes = j.at("sizes").get<std::array<float, 3>>();
    p.mystery = j.value("mystery", 0);
    p.cones = j.value("cones", 0);
    p.garages = j.value("garages", 0);
    p.garageCars = j.value("garageCars", 0);
    p.belts = j.value("belts", 0);
    p.beltCars = j.value("beltCars", 0);
    p.tutorial = j.value("tutorial", false);
    if (j.contains("randomWin")) p.randomWin = j.at("randomWin").get<std::array<double, 2>>();
    if (j.contains("thinkingWin")) p.thinkingWin = j.at("thinkingWin").get<std::array<double, 2>>();
    return p;
}

} // namespace

Plan readPlan(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    try {
        const auto j = nlohmann::ordered_json::parse(in);
        Plan plan;
        const auto& scene = j.at("scene");
        plan.scene = readSceneLayout(scene);
        for (const auto& spot : scene.at("garageSpots"))
            plan.garageSpots.push_back({vec2Of(spot.at("at")), spot.at("direction").get<int>()});
        plan.beltAt = vec2Of(scene.at("beltAt"));
        plan.randomGames = j.value("randomGames", plan.randomGames);
        plan.thinkingGames = j.value("thinkingGames", plan.thinkingGames);
        plan.attempts = j.value("attempts", plan.attempts);
        for (const auto& level : j.at("levels"))
            plan.levels.push_back(levelOf(level));
        return plan;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

} // namespace levelmaker
