// The figures that a level's cars are packed in: grid, diamond, ring, spiral, heart and herringbone. A
// figure lays its cars along rows or curves, each as close to the one before as the gap allows, inside a
// shape that it grows until it holds the cars asked for; cars are kept only where their whole footprint
// lies inside the shape, the free part of the lot, and clear of what is there already (garages, belts).
// A car's axis is fixed by the figure; which of its two ends it heads for is chosen later.
#pragma once

#include "car_tables.hpp"
#include "collision_scene.hpp"
#include "scene_layout.hpp"

#include <array>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace levelmaker {

// A car of a figure: its centre, its axis (heading `axis` or `axis` + 4) and its size.
struct Slot {
    glm::vec2 at{0.0F};
    int axis = 0;
    CarSize size = CarSize::Small4Slots;
};

struct PackArea {
    glm::vec2 min{0.0F};
    glm::vec2 max{0.0F};
    // Holds what the cars must keep clear of; the packing adds its cars as things 0, 1, 2... and takes
    // them out again before it returns.
    CollisionScene* keepOut = nullptr;
};

inline constexpr std::array<std::string_view, 6> kFigures = {"grid",   "diamond", "ring",
                                                             "spiral", "heart",   "herringbone"};

// Up to `count` cars in `figure`, sizes drawn with the weights of `sizeMix` (small, medium, big), kept
// `spread` farther apart than the gap. Fewer when the area cannot hold them. Throws std::invalid_argument for a figure it does not know.
[[nodiscard]] std::vector<Slot> packFigure(std::string_view figure, int count, std::array<float, 3> sizeMix,
                                           float scale, float spread, const CarTables& tables, const SceneLayout& scene,
                                           const PackArea& area, std::mt19937_64& random);

// The footprint of a car of `slot` at `scale`, as the game places it.
[[nodiscard]] Placed footprint(const Slot& slot, float scale, const CarTables& tables);

} // namespace levelmaker
