/*
 * Loads the car table from disk into a CarTables and answers measurements from it. loadCarTables
 * hands the whole text to readCarConfig and passes its error on, while lengths and widths are
 * worked out from the outlines on each call.
 */
#include "car_tables.hpp"

#include "game/level/config_tables.hpp"
#include "game/level/table_rows.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace levelmaker {

namespace {

// The spread of the points along one axis (0 for x, 1 for y).
float extent(const std::vector<glm::vec2>& points, int axis) {
    float low = 0;
    float high = 0;
    // The first point sets both bounds, so an outline that lies wholly off zero is measured right:
    // values 2 and 5 give 3, where starting from zero would give 5. No points give 0.
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float v = points[i][axis];
        low = i == 0 ? v : std::min(low, v);
        high = i == 0 ? v : std::max(high, v);
    }
    return high - low;
}

} // namespace

const std::vector<glm::vec2>& CarTables::coneOutline(ConeType type) const {
    return Game::Gameplay::Scripts::requireRow(config_.GetConeConfig(type), "cars.json: no cone shape")
        .coneColliderPoints;
}

float CarTables::length(CarSize size) const {
    return extent(outline(Directions::Top, size), 1);
}

float CarTables::width(CarSize size) const {
    return extent(outline(Directions::Top, size), 0);
}

Game::Gameplay::Scripts::Result<CarTables> loadCarTables(const std::filesystem::path& assets) {
    const std::filesystem::path file = assets / Game::Gameplay::Scripts::tablesFolder / "cars.json";
    std::ifstream in(file, std::ios::binary);
    if (!in) return Game::Gameplay::Scripts::LoadError{file.string(), "cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    auto config = Game::Gameplay::Scripts::readCarConfig(text.str(), file.string());
    if (!config) return config.error();
    return CarTables(std::move(*config));
}

} // namespace levelmaker
