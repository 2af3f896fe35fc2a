/*
 * Answers overlap and cast queries by walking every registered collider in turn, with no spatial
 * index, so the cost of a query grows with their number. The public queries pack their arguments
 * into a probe and pass it to overlap or cast, which share one filter and one sweep test. The
 * registry's order decides the order of overlap results and the winner of a tie.
 */
#include "engine/collision/physics3d.hpp"

#include "engine/core/object.hpp"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace kerb::engine {

namespace {

bool visible(const Collider3D& c, LayerMask mask) {
    return layerInMask(c.layer(), mask) && c.isActiveAndEnabled();
}

} // namespace

Physics3D::Physics3D(World& world) {
    for (Collider3D* c : world.findAll<Collider3D>(true))
        registry_.add(*c);
}

// An overlap is a sweep of length zero: any hit means the probe already touches the collider where
// it stands.
std::vector<Collider3D*> Physics3D::overlap(const collision::Probe3D& probe, LayerMask mask) const {
    std::vector<Collider3D*> out;
    for (const auto& e : registry_.entries())
        if (visible(*e.collider, mask) && collision::sweep(probe, {}, 0, e.collider->solid()))
            out.push_back(e.collider);
    return out;
}

std::optional<RaycastHit3D> Physics3D::cast(const collision::Probe3D& probe, glm::vec3 direction,
                                            float distance, LayerMask mask) const {
    const float length = glm::length(direction);
    // A unit direction makes the distance count in world units whatever the vector's length: (0,
    // 0, 5) with distance 10 reaches 10, not 50. A near-zero direction becomes no motion, which
    // avoids dividing by zero.
    const glm::vec3 unit = length > 1e-12F ? direction / length : glm::vec3(0.0F);
    // A negative or NaN distance becomes 0.
    const float limit = distance > 0 ? distance : 0.0F;
    std::optional<RaycastHit3D> best;
    for (const auto& e : registry_.entries()) {
        if (!visible(*e.collider, mask)) continue;
        // Entries are in creation order, so only a strictly nearer hit replaces the best.
        if (auto t = collision::sweep(probe, unit, limit, e.collider->solid());
            t && (!best || *t < best->distance))
            best = RaycastHit3D{e.collider, *t};
    }
    return best;
}

std::vector<Collider3D*> Physics3D::overlapSphere(glm::vec3 centre, float radius, LayerMask mask) {
    return overlap({centre, {}, std::abs(radius)}, mask);
}

std::vector<Collider3D*> Physics3D::overlapBox(glm::vec3 centre, glm::vec3 halfExtents, LayerMask mask) {
    return overlap({centre, glm::abs(halfExtents), 0}, mask);
}

std::optional<RaycastHit3D> Physics3D::raycast(glm::vec3 origin, glm::vec3 direction, float distance,
                                               LayerMask mask) {
    return cast({origin, {}, 0}, direction, distance, mask);
}

std::optional<RaycastHit3D> Physics3D::sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                                  float distance, LayerMask mask) {
    return cast({origin, {}, std::abs(radius)}, direction, distance, mask);
}

std::optional<RaycastHit3D> Physics3D::boxCast(glm::vec3 centre, glm::vec3 halfExtents, glm::vec3 direction,
                                               float distance, LayerMask mask) {
    return cast({centre, glm::abs(halfExtents), 0}, direction, distance, mask);
}

} // namespace kerb::engine
