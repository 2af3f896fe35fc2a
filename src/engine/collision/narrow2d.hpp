// Inside the collision module: the 2D narrow phase on Box2D's distance
// routine. A shape is scaled into its object's frame once per test and placed
// by a Box2D transform; touching, casting and the trigger sweep all decide by
// the contact rule of advance.hpp.
//
// Box2D's own shape cast is not used: it pads every polygon by its polygon
// radius, ends within a tolerance of that padding and misses what it starts
// inside, so its verdicts would not match an overlap test at the ends of a
// step. A sweep on b2Distance keeps one rule for every question.
#pragma once

#include "engine/collision/shape2d.hpp"
#include "engine/collision/world_pose.hpp"

#include <algorithm>
#include <box2d/b2_distance.h>
#include <box2d/b2_math.h>
#include <cmath>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

namespace kerb::engine {

class Object;

namespace collision {

// Where an object puts its colliders: position and z turn, lossy scale, depth.
struct Placement2D {
    b2Transform xf;
    glm::vec2 scale{1.0F};
    float z = 0;
};

[[nodiscard]] Placement2D placementOf(const WorldPose& pose);
[[nodiscard]] inline Placement2D placementOf(const Object& object) {
    return placementOf(worldPose(object));
}
[[nodiscard]] b2Transform toTransform(Pose2D pose);
[[nodiscard]] inline glm::vec2 toGlm(b2Vec2 v) {
    return {v.x, v.y};
}
[[nodiscard]] inline float largest(glm::vec2 scale) {
    return std::max(std::abs(scale.x), std::abs(scale.y));
}

// A shape with its placement's scale applied; holds its own point buffer, so
// one can be reused for many tests without allocating.
class ScaledShape {
  public:
    void assign(const Shape2D& shape, glm::vec2 scale);
    void assignPoint();
    [[nodiscard]] b2DistanceProxy proxy() const;
    [[nodiscard]] float radius() const { return radius_; }

  private:
    std::vector<b2Vec2> points_;
    float radius_ = 0;
};

struct Contact2D {
    float distance = 0;
    glm::vec2 point{0.0F};  // on the surface of the shape that was met
    glm::vec2 normal{0.0F}; // that surface's normal, facing the moving shape
};

[[nodiscard]] bool touching(const ScaledShape& a, const b2Transform& xa, const ScaledShape& b,
                            const b2Transform& xb);

// Moves `a` from `xa` along the unit (or zero) `direction` up to `maxDistance`
// and returns where it first touches `b`; at 0 when it starts touching. The
// search may start at `from`, a distance known to come before any contact.
[[nodiscard]] std::optional<Contact2D> cast(const ScaledShape& a, const b2Transform& xa, glm::vec2 direction,
                                            float maxDistance, const ScaledShape& b, const b2Transform& xb,
                                            float from = 0);

// Both shapes go from `from` to `to` over one step at once. Turns are taken
// in sub-steps of a few degrees, each turning at its start and then sliding.
// Returns the part of the step (0 to 1) at which they first touch.
struct Motion2D {
    b2Transform from;
    b2Transform to;
};
[[nodiscard]] std::optional<float> sweep(const ScaledShape& a, const Motion2D& ma, const ScaledShape& b,
                                         const Motion2D& mb);

// Whether a shape of `reach` about `start`, moved along `direction` up to
// `distance`, can come within touching of a shape of `otherReach` about
// `centre`; if so, how far it can go before it might.
[[nodiscard]] std::optional<float> mayMeet(glm::vec2 start, glm::vec2 direction, float distance, float reach,
                                           glm::vec2 centre, float otherReach);

} // namespace collision
} // namespace kerb::engine
