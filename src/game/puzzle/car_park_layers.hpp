// The collision layers of the car park, by name and index (layouts name layers by index). The way check
// casts against cars (their main colliders and place markers) and obstacles (cones, fixed obstacles,
// garages); the route ray sees only the car park's edges; taps see only what a finger may touch (cars'
// touch areas, spaces, and objects that swallow a tap). Keeping the touch areas on a layer of their own is
// what stops them from blocking a way.
#pragma once

#include "engine/collision/layers.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace Game::Gameplay::Scripts::CarParkLayers {

inline constexpr std::string_view Car = "Car";
inline constexpr std::string_view Obstacle = "CarObstacle";
inline constexpr std::string_view Boundary = "Boundary";
inline constexpr std::string_view Road = "Road";
inline constexpr std::string_view Tap = "Tap";

inline constexpr std::array<std::pair<std::string_view, int>, 5> Indexes = {
    {{Car, 8}, {Obstacle, 9}, {Boundary, 10}, {Road, 11}, {Tap, 12}}};

// Names the layers above at their indexes, unless they are named already.
void Name(kerb::engine::Layers& layers);
[[nodiscard]] int Index(kerb::engine::Layers& layers, std::string_view name);
[[nodiscard]] kerb::engine::LayerMask WayCheck(kerb::engine::Layers& layers);
[[nodiscard]] kerb::engine::LayerMask Taps(kerb::engine::Layers& layers);

} // namespace Game::Gameplay::Scripts::CarParkLayers
