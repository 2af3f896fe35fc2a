// The colour of cars, guests, cones and garage lights. Its members belong to the puzzle rules, which define
// the enumeration in full with this underlying type; the player profile only keeps a list of colours, so a
// declaration is all it needs.
#pragma once

#include <cstdint>

namespace Game::Gameplay::Scripts {

enum class ObjectColor : std::int32_t;

} // namespace Game::Gameplay::Scripts
