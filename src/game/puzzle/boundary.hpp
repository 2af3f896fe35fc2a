// One edge of the car park, on the collision layer "Boundary": the route ray of a tapped car meets it, and
// it holds the points of the road from this edge round the car park to the parking area, in driving order.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

#include <vector>

namespace Game::Gameplay::Scripts {

class Boundary : public kerb::engine::Component {
  public:
    std::vector<kerb::engine::Handle<kerb::engine::Object>> nodePathBoundary;

    [[nodiscard]] const std::vector<kerb::engine::Handle<kerb::engine::Object>>& NodePathBoundary() const {
        return nodePathBoundary;
    }

    // Without points given, the edge's children in their order are its road.
    void awake() override;
};

} // namespace Game::Gameplay::Scripts
