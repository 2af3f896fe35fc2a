// The base of the world parts that the world renderer draws: pictures and
// texts. They are drawn in sorting layers, lowest first; within a layer by
// their order, lowest first; and what ties is drawn in the order it was made.
#pragma once

#include "engine/core/component.hpp"

namespace kerb::engine {

class Drawable : public Component {
  public:
    int sortingLayer = 0;
    int sortingOrder = 0;
};

} // namespace kerb::engine
