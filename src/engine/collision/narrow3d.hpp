// Inside the collision module: the 3D narrow phase. Every 3D collider is a
// solid, a box in any orientation grown by a radius (a sphere is a box of no
// size); every query is a probe, a box along the world axes or a sphere (a
// point is a sphere of no size), moved along a line. The contact rule and the
// advancement are those of advance.hpp; box against box is decided on the
// separating axes instead, which gives the exact first contact.
#pragma once

#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace kerb::engine::collision {

struct Solid3D {
    glm::vec3 centre{0.0F};
    glm::mat3 axes{1.0F}; // columns: the box's own x, y and z, as unit vectors
    glm::vec3 half{0.0F};
    float radius = 0;
};

struct Probe3D {
    glm::vec3 centre{0.0F};
    glm::vec3 half{0.0F}; // not zero: a box along the world axes
    float radius = 0;     // otherwise a sphere of this radius
};

// The distance along the unit (or zero) `direction`, up to `maxDistance`, at
// which the probe first touches the solid; 0 when it starts touching.
[[nodiscard]] std::optional<float> sweep(const Probe3D& probe, glm::vec3 direction, float maxDistance,
                                         const Solid3D& solid);

} // namespace kerb::engine::collision
