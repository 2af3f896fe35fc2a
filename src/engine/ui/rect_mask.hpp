// Clips the drawing of its subtree to its own rectangle (its axis-aligned box
// on the canvas, when turned), and keeps the pointer from hitting what lies
// outside it.
#pragma once

#include "engine/core/component.hpp"

namespace kerb::engine {

class RectMask : public Component {};

} // namespace kerb::engine
