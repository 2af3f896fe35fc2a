/*
 * Measures the gap between two placed shapes with Box2D's distance routine and builds the contact
 * tests on it. A cast feeds that gap to firstContact as the shape slides along a line; a sweep
 * splits a step of two moving shapes into sub-steps and casts one against the other in each. The
 * mayMeet test needs only bounding circles, so a caller can use it to rule out pairs before
 * scaling any points.
 */
#include "engine/collision/narrow2d.hpp"

#include "engine/collision/advance.hpp"
#include "engine/core/object.hpp"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace kerb::engine::collision {

namespace {

// A turn finer than this between two checked poses cannot carry a shape past another unseen.
constexpr float kSubStepTurn = 5.0F * 3.14159265F / 180.0F;

// The radii are left out of b2Distance and subtracted afterwards, so the separation can go
// negative while the output points stay on the unrounded cores. Closing is the share of the motion
// that heads for B: 1 straight at it, 0 sideways, negative when leaving. It stays 0 when the cores
// overlap, as there is no line between them.
Gap gapBetween(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b,
               const b2Transform& xb, glm::vec2 direction, b2SimplexCache& cache, b2DistanceOutput& out) {
    b2DistanceInput in;
    in.proxyA = a;
    in.proxyB = b;
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2Distance(&out, &cache, &in);
    Gap g{out.distance - a.m_radius - b.m_radius, 0};
    if (out.distance > 0) g.closing = glm::dot(toGlm(out.pointB - out.pointA), direction) / out.distance;
    return g;
}

// Part `f` of the way from `a` to `b`, landing on `b` exactly at the end.
b2Vec2 partWay(b2Vec2 a, b2Vec2 b, float f) {
    return f >= 1 ? b : a + f * (b - a);
}

// The signed turn the short way round, at most half a circle: from 10 to 350 degrees it reads as
// -20, not 340.
float turnOf(const Motion2D& m) {
    return b2MulT(m.from.q, m.to.q).GetAngle();
}

} // namespace

Placement2D placementOf(const WorldPose& p) {
    // The z turn is where the rotation takes the x axis, seen from above.
    const glm::vec3 x = p.rotation * glm::vec3(1, 0, 0);
    const float length = std::sqrt(x.x * x.x + x.y * x.y);
    b2Rot q;
    q.SetIdentity();
    // An x axis pointing along z leaves no turn to measure, so the identity stands. Otherwise the
    // division makes sine and cosine a unit pair even for a tilted object.
    if (length > 1e-6F) {
        q.s = x.y / length;
        q.c = x.x / length;
    }
    return {b2Transform(b2Vec2(p.position.x, p.position.y), q), glm::vec2(p.scale), p.position.z};
}

b2Transform toTransform(Pose2D pose) {
    return {b2Vec2(pose.position.x, pose.position.y), b2Rot(glm::radians(pose.angle))};
}

void ScaledShape::assign(const Shape2D& shape, glm::vec2 scale) {
    points_.clear();
    for (glm::vec2 p : shape.points)
        points_.emplace_back(p.x * scale.x, p.y * scale.y);
    // A circle stays a circle under uneven scale: radius 0.5 at scale (2, 1) becomes 1.
    radius_ = shape.radius * largest(scale);
}

void ScaledShape::assignPoint() {
    points_.assign(1, b2Vec2(0, 0));
    radius_ = 0;
}

// The proxy points into points_ rather than copying it, so it must not be used after the next
// assign or once this shape is gone.
b2DistanceProxy ScaledShape::proxy() const {
    b2DistanceProxy p;
    p.Set(points_.data(), static_cast<int32>(points_.size()), radius_);
    return p;
}

bool touching(const ScaledShape& a, const b2Transform& xa, const ScaledShape& b, const b2Transform& xb) {
    b2SimplexCache cache{};
    b2DistanceOutput out{};
    return gapBetween(a.proxy(), xa, b.proxy(), xb, {}, cache, out).separation <= kContactSkin;
}

std::optional<Contact2D> cast(const ScaledShape& a, const b2Transform& xa, glm::vec2 direction,
                              float maxDistance, const ScaledShape& b, const b2Transform& xb, float from) {
    const b2DistanceProxy pa = a.proxy();
    const b2DistanceProxy pb = b.proxy();
    b2SimplexCache cache{};
    b2DistanceOutput out{};
    b2Transform moved = xa;
    const b2Vec2 step(direction.x, direction.y);
    // The search leaves its last measurement in out, which the contact point and normal below are
    // read from. The cache carries over between poses to give b2Distance a warm start.
    const auto at = firstContact(
        [&](float d) {
            moved.p = xa.p + d * step;
            return gapBetween(pa, moved, pb, xb, direction, cache, out);
        },
        maxDistance, from);
    if (!at) return std::nullopt;
    Contact2D c{*at};
    const glm::vec2 onB = toGlm(out.pointB);
    c.point = onB;
    // Facing back along the cast is the fallback for a shape that starts in touch or whose cores
    // overlap, where the points give no usable normal.
    c.normal = -direction;
    if (out.distance > 0) {
        const glm::vec2 n = (toGlm(out.pointA) - onB) / out.distance;
        c.point = onB + n * b.radius();
        if (*at > 0) c.normal = n;
    }
    return c;
}

std::optional<float> sweep(const ScaledShape& a, const Motion2D& ma, const ScaledShape& b,
                           const Motion2D& mb) {
    const float turnA = turnOf(ma);
    const float turnB = turnOf(mb);
    // The larger of the two turns sets the count: 12 degrees takes three sub-steps of 4. Without
    // any turn there is still one, for the slide.
    const int steps =
        std::max(1, static_cast<int>(std::ceil(std::max(std::abs(turnA), std::abs(turnB)) / kSubStepTurn)));
    const float angleA = ma.from.q.GetAngle();
    const float angleB = mb.from.q.GetAngle();
    for (int i = 0; i < steps; ++i) {
        const float f0 = static_cast<float>(i) / static_cast<float>(steps);
        const float f1 = i + 1 == steps ? 1.0F : static_cast<float>(i + 1) / static_cast<float>(steps);
        // Position is taken at the sub-step's start but rotation at its end. The last sub-step
        // uses the target rotation itself, free of rounding.
        const b2Transform xa(partWay(ma.from.p, ma.to.p, f0), f1 >= 1 ? ma.to.q : b2Rot(angleA + turnA * f1));
        const b2Transform xb(partWay(mb.from.p, mb.to.p, f0), f1 >= 1 ? mb.to.q : b2Rot(angleB + turnB * f1));
        // B's slide is taken as A's slide the other way, so A moves relative to a still B.
        const b2Vec2 slide =
            (partWay(ma.from.p, ma.to.p, f1) - xa.p) - (partWay(mb.from.p, mb.to.p, f1) - xb.p);
        const float length = slide.Length();
        const glm::vec2 direction = length > 0 ? toGlm(slide) / length : glm::vec2(0.0F);
        // A hit halfway through the second of four sub-steps returns (1 + 0.5) / 4 = 0.375. With
        // no relative slide the cast is a touch test and the sub-step's start is returned.
        if (auto c = cast(a, xa, direction, length, b, xb))
            return (static_cast<float>(i) + (length > 0 ? c->distance / length : 0)) /
                   static_cast<float>(steps);
    }
    return std::nullopt;
}

std::optional<float> mayMeet(glm::vec2 start, glm::vec2 direction, float distance, float reach,
                             glm::vec2 centre, float otherReach) {
    const float room = reach + otherReach + kContactSkin;
    const glm::vec2 w = centre - start;
    // The offset to the other centre is split into a part across the path and a part along it.
    // With both reaches 1 and the centre 10 straight ahead, the result is just under 8.
    const float across = std::abs(w.x * direction.y - w.y * direction.x);
    const float along = glm::dot(w, direction);
    // Without a direction both parts are zero and would pass anything, so the plain distance
    // between the centres decides.
    if (direction == glm::vec2(0.0F)) {
        if (glm::dot(w, w) > room * room) return std::nullopt;
    } else if (across > room || along < -room || along > distance + room) {
        return std::nullopt;
    }
    // Until the bounding circles meet, the shapes cannot touch.
    return std::max(0.0F, along - std::sqrt(std::max(0.0F, room * room - across * across)));
}

} // namespace kerb::engine::collision
