/*
 * Forwards shape queries to the 3D physics system of the current world, which is looked up again
 * for each query, so no pointer to it is held between calls. Without a current world a query
 * throws std::logic_error, except GetObject with a point, which returns before it needs one.
 * CastHitTransform normalizes its direction first; the other casts pass theirs on as given.
 */
#include "framework/object_detector.hpp"

#include "engine/collision/physics3d.hpp"
#include "engine/core/object.hpp"

#include <stdexcept>

namespace ObjectDetector {

namespace {
kerb::engine::Physics3D& physics() {
    kerb::engine::World* world = kerb::engine::World::current();
    if (!world) throw std::logic_error("physics query with no current world");
    return world->system<kerb::engine::Physics3D>();
}
} // namespace

std::vector<Collider3D*> GetObject(Form form, glm::vec3 center, glm::vec3 halfExtents, LayerMask layerMask) {
    switch (form) {
    case Form::Box:
        return OverlapBox(center, halfExtents, layerMask);
    case Form::Sphere:
        return OverlapSphere(center, halfExtents.x, layerMask);
    case Form::Point:
        break;
    }
    // Reached by Point and by a value outside the enum.
    return {};
}

std::vector<Collider3D*> OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask) {
    return physics().overlapSphere(center, radius, layerMask);
}

std::vector<Collider3D*> OverlapBox(glm::vec3 center, glm::vec3 halfExtents, LayerMask layerMask) {
    return physics().overlapBox(center, halfExtents, layerMask);
}

bool HasObject(glm::vec3 center, glm::vec3 direction, float distance, LayerMask layerMask) {
    return physics().raycast(center, direction, distance, layerMask).has_value();
}

kerb::engine::Transform* CastHitTransform(Form form, glm::vec3 origin, glm::vec3 halfExtents,
                                          glm::vec3 direction, float distance, LayerMask layerMask) {
    const float length = glm::length(direction);
    // A direction shorter than 0.00001 becomes zero, since dividing by a zero length would give
    // NaN components; (0, 0, 4) becomes (0, 0, 1).
    const glm::vec3 unit = length < 0.00001F ? glm::vec3(0.0F) : direction / length;
    // Box takes the ray branch too, so its halfExtents are ignored here.
    const auto hit = form == Form::Sphere
                         ? physics().sphereCast(origin, halfExtents.x, unit, distance, layerMask)
                         : physics().raycast(origin, unit, distance, layerMask);
    return hit ? &hit->collider->transform() : nullptr;
}

bool HasObjectInBox(glm::vec3 origin, glm::vec3 halfExtents, glm::vec3 direction, float distance,
                    LayerMask layerMask) {
    return physics().boxCast(origin, halfExtents, direction, distance, layerMask).has_value();
}

} // namespace ObjectDetector
