// What the level maker takes from the game's car table (assets/tables/cars.json): the seats of each size
// and the collision outlines of cars and cones, exactly as the game builds its colliders from them.
#pragma once

#include "game/level/car_config.hpp"
#include "game/level/load_result.hpp"

#include <filesystem>
#include <glm/vec2.hpp>
#include <vector>

namespace levelmaker {

using Game::Gameplay::Scripts::CarConfig;
using Game::Gameplay::Scripts::CarSize;
using Game::Gameplay::Scripts::ConeType;
using Game::Gameplay::Scripts::Directions;

inline constexpr int kSizeCount = 3;
inline constexpr int kHeadingCount = 8;

class CarTables {
  public:
    explicit CarTables(CarConfig config) : config_(std::move(config)) {}

    [[nodiscard]] int seats(CarSize size) const { return config_.GetCarSlot(size); }
    // The car's polygon in its own frame at scale 1, before its heading turns it.
    [[nodiscard]] const std::vector<glm::vec2>& outline(Directions heading, CarSize size) const {
        return config_.GetCarCollider(heading, size);
    }
    // The turn in degrees of a car with this heading.
    [[nodiscard]] float turn(Directions heading) const { return config_.GetCarAngle(heading).z; }
    [[nodiscard]] const std::vector<glm::vec2>& coneOutline(ConeType type) const;
    // The extent of the outline along the car's length (its y) and across it, at scale 1.
    [[nodiscard]] float length(CarSize size) const;
    [[nodiscard]] float width(CarSize size) const;

  private:
    CarConfig config_;
};

// Reads tables/cars.json under the assets folder.
[[nodiscard]] Game::Gameplay::Scripts::Result<CarTables> loadCarTables(const std::filesystem::path& assets);

} // namespace levelmaker
