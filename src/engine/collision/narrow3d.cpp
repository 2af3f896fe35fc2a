#include "engine/collision/narrow3d.hpp"

#include "engine/collision/advance.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace kerb::engine::collision {

namespace {

glm::vec3 closestOnBox(const Solid3D& s, glm::vec3 p) {
    const glm::vec3 d = p - s.centre;
    glm::vec3 q = s.centre;
    for (int i = 0; i < 3; ++i)
        q += std::clamp(glm::dot(d, s.axes[i]), -s.half[i], s.half[i]) * s.axes[i];
    return q;
}

// A sphere about `from` moved along `direction` against a solid.
std::optional<float> sphereSweep(glm::vec3 from, float radius, glm::vec3 direction, float maxDistance,
                                 const Solid3D& s) {
    return firstContact(
        [&](float t) {
            const glm::vec3 p = from + t * direction;
            const glm::vec3 towards = closestOnBox(s, p) - p;
            const float d = glm::length(towards);
            return Gap{d - radius - s.radius, d > 0 ? glm::dot(towards, direction) / d : 0.0F};
        },
        maxDistance);
}

// Box against box on the fifteen separating axes: along each, the times when
// the projections overlap form an interval, and the boxes touch where all do.
std::optional<float> boxSweep(const Probe3D& a, glm::vec3 direction, float maxDistance, const Solid3D& b) {
    float enter = 0;
    float leave = maxDistance;
    auto test = [&](glm::vec3 axis) {
        const float length = glm::length(axis);
        if (length < 1e-6F) return true; // parallel edges: the face axes decide
        axis /= length;
        float room = b.radius + kContactSkin;
        for (int i = 0; i < 3; ++i)
            room += a.half[i] * std::abs(axis[i]) + b.half[i] * std::abs(glm::dot(axis, b.axes[i]));
        const float gap = glm::dot(b.centre - a.centre, axis);
        const float speed = glm::dot(direction, axis);
        if (std::abs(speed) < 1e-9F) return std::abs(gap) <= room;
        const float t0 = (gap - room) / speed;
        const float t1 = (gap + room) / speed;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        return enter <= leave;
    };
    const glm::mat3 world(1.0F);
    for (int i = 0; i < 3; ++i)
        if (!test(world[i]) || !test(b.axes[i])) return std::nullopt;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (!test(glm::cross(world[i], b.axes[j]))) return std::nullopt;
    return enter;
}

} // namespace

std::optional<float> sweep(const Probe3D& probe, glm::vec3 direction, float maxDistance,
                           const Solid3D& solid) {
    if (probe.half == glm::vec3(0.0F))
        return sphereSweep(probe.centre, probe.radius, direction, maxDistance, solid);
    if (solid.half == glm::vec3(0.0F)) {
        // A sphere met by a moving box is the box met by the sphere moving back.
        const Solid3D box{probe.centre, glm::mat3(1.0F), probe.half, 0};
        return sphereSweep(solid.centre, solid.radius, -direction, maxDistance, box);
    }
    return boxSweep(probe, direction, maxDistance, solid);
}

} // namespace kerb::engine::collision
