// The base of the world parts that the world renderer draws: pictures and
// texts. They are drawn in sorting layers, lowest first; within a layer by
// their order, lowest first; within an order by their nearness, lowest first;
// and what ties is drawn in the order it was made.
#pragma once

#include "engine/core/component.hpp"

namespace kerb::engine {

class Drawable : public Component {
  public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    // Settles an order that parts standing at different depths share, such as
    // two cars of the car park less than a unit apart.
    float sortingNearness = 0;
};

} // namespace kerb::engine
