// The colour of cars, guests, cones and garage lights, numbered from 0. The
// player profile keeps a list of them (the last replay colour remap), so the
// enumeration lives at this layer and the puzzle uses it as it is.
#pragma once

#include <cstdint>

namespace Game::Gameplay::Scripts {

enum class ObjectColor : std::int32_t { None, Blue, Cyan, Green, Orange, Pink, Red, Violet, Yellow, Grey, Black };

// The number of members, None included.
inline constexpr int kObjectColorCount = 11;

} // namespace Game::Gameplay::Scripts
