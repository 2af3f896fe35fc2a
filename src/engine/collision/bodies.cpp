/*
 * Adds a push away from a point to the body's force total, weakened linearly with distance.
 */
#include "engine/collision/bodies.hpp"

#include "engine/core/transform.hpp"

#include <glm/geometric.hpp>

namespace kerb::engine {

void Body3D::addExplosionForce(float power, glm::vec3 centre, float radius) {
    const glm::vec3 away = transform().position() - centre;
    const float distance = glm::length(away);
    // At the very centre there is no direction to push in, and dividing by the distance would give
    // NaN.
    if (distance <= 0 || (radius > 0 && distance >= radius)) return;
    const float falloff = radius > 0 ? 1.0F - distance / radius : 1.0F;
    addForce(away / distance * (power * falloff));
}

} // namespace kerb::engine
