/*
 * Checks 3D overlaps and casts by exact geometry, and the forces a Body3D gathers. Tests on the
 * Collision3D fixture get a fresh world with a Physics3D system, place colliders by object name,
 * then query at once without running a frame. Overlap results are compared as names, casts as
 * distances worked out by hand from the placed shapes. The explosion test needs no physics system:
 * it reads the force back from the body itself.
 */
#include "collision_fixture.hpp"
#include "engine/collision/bodies.hpp"
#include "engine/collision/physics3d.hpp"
#include "engine/core/object.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kerb::engine;
using namespace kerb::engine::testing;

namespace {

struct Collision3D : ::testing::Test {
    World world;
    Physics3D& physics = world.addSystem<Physics3D>(world);

    Object& at(const std::string& name, glm::vec3 position, float turnAboutZ = 0) {
        Object& o = world.createObject(name);
        o.transform().localPosition = position;
        o.transform().setLocalEulerAngles({0, 0, turnAboutZ});
        return o;
    }
    // A miss reads as -1, which no hit distance here can equal, so a failed cast shows up as a
    // wrong number instead of reading an empty optional.
    static float distance(const std::optional<RaycastHit3D>& hit) { return hit ? hit->distance : -1; }
};

} // namespace

TEST_F(Collision3D, OverlapsFollowTurnedBoxesAndSpheres) {
    at("diamond", {0, 0, 0}, 45).add<BoxCollider3D>(glm::vec3(2)); // corners at 1.414 on x and y
    at("ball", {5, 0, 0}).add<SphereCollider3D>(1.0F);
    Object& far = at("far", {0, 0, 10});
    far.add<BoxCollider3D>();
    far.setLayer(4);
    const LayerMask withoutFar = ~(LayerMask{1} << 4U);

    struct Case {
        const char* what;
        std::vector<Collider3D*> got;
        Names expected;
    };
    // The diamond's side is the line x + y = 1.414, so (1.2, 1.2) lies 0.70 from it: radius 0.3
    // misses and 0.8 reaches. An unturned box would have its corner at (1, 1), only 0.28 away, and
    // the first case would fail. Box arguments are half extents: 3.8 + 0.3 passes the ball's edge
    // at 4.
    const Case cases[] = {
        {"sphere in the turned box's corner region", physics.overlapSphere({1.2F, 1.2F, 0}, 0.3F), {}},
        {"larger sphere there", physics.overlapSphere({1.2F, 1.2F, 0}, 0.8F), {"diamond"}},
        {"sphere against a sphere", physics.overlapSphere({3.5F, 0, 0}, 0.6F), {"ball"}},
        {"box in the corner region", physics.overlapBox({1.3F, 1.3F, 0}, glm::vec3(0.2F)), {}},
        {"box the turned corner pokes into", physics.overlapBox({1.3F, 0, 0}, glm::vec3(0.2F)), {"diamond"}},
        {"box against a sphere", physics.overlapBox({3.8F, 0, 0}, glm::vec3(0.3F)), {"ball"}},
        {"a layer left out", physics.overlapSphere({0, 0, 10}, 1, withoutFar), {}},
        {"that layer let in", physics.overlapSphere({0, 0, 10}, 1), {"far"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(c.got), c.expected) << c.what;
}

TEST_F(Collision3D, CastsMeetTheNearestWithinTheirLength) {
    BoxCollider3D& wall = at("wall", {10, 0, 0}).add<BoxCollider3D>(glm::vec3(2));
    at("ball", {0, 10, 0}).add<SphereCollider3D>(1.0F);
    at("diamond", {0, -10, 0}, 45).add<BoxCollider3D>(glm::vec3(2));

    const glm::vec3 o{0.0F};
    // The direction has length 2, yet the distance is still 9 units to the wall's face at 10 - 1.
    EXPECT_NEAR(distance(physics.raycast(o, {2, 0, 0})), 9, kNear);
    EXPECT_FALSE(physics.raycast(o, {1, 0, 0}, 8));
    EXPECT_NEAR(distance(physics.sphereCast(o, 0.5F, {1, 0, 0})), 8.5F, kNear);
    EXPECT_NEAR(distance(physics.boxCast(o, glm::vec3(0.5F), {1, 0, 0})), 8.5F, kNear);
    EXPECT_NEAR(distance(physics.raycast(o, {0, 1, 0})), 9, kNear);
    EXPECT_NEAR(distance(physics.sphereCast(o, 0.5F, {0, 1, 0})), 8.5F, kNear);
    EXPECT_NEAR(distance(physics.boxCast(o, glm::vec3(0.5F), {0, 1, 0})), 8.5F, kNear);
    // The moving box's left edge runs at x = 0.7, where the ball's underside is at 10 - sqrt(1 -
    // 0.49) = 9.286. The box's top starts at 0.5, which leaves 8.786.
    EXPECT_NEAR(distance(physics.boxCast({1.2F, 0, 0}, glm::vec3(0.5F), {0, 1, 0})), 9.5F - std::sqrt(0.51F),
                kNear)
        << "the box's edge meets the ball off its centre line";
    EXPECT_NEAR(distance(physics.raycast(o, {0, -1, 0})), 10 - std::sqrt(2.0F), kNear)
        << "the turned box's corner";
    EXPECT_NEAR(distance(physics.boxCast(o, glm::vec3(0.5F), {0, -1, 0})), 10 - std::sqrt(2.0F) - 0.5F,
                kNear);

    EXPECT_EQ(distance(physics.raycast({10, 0, 0}, {1, 0, 0})), 0) << "starting inside";
    at("nearer", {5, 0, 0}).add<SphereCollider3D>(0.5F);
    EXPECT_EQ(physics.raycast(o, {1, 0, 0})->collider->object().name(), "nearer");
    // From x = 6 the nearer ball, ending at 5.5, is behind the ray, so only the wall could have
    // been hit.
    wall.setEnabled(false);
    EXPECT_FALSE(physics.raycast({6, 0, 0}, {1, 0, 0}));
}

TEST(Body3D, ExplosionPushesAwayFallingOffWithDistance) {
    World world;
    Object& o = world.createObject("body");
    o.transform().localPosition = {3, 0, 0};
    Body3D& body = o.add<Body3D>();
    // The body is 3 from the centre with a radius of 6, so half the power is left: 10 * (1 - 3/6)
    // = 5, directed away along x.
    body.addExplosionForce(10, {0, 0, 0}, 6);
    EXPECT_EQ(body.force(), glm::vec3(5, 0, 0));
    body.addExplosionForce(10, {3, -4, 0}, 0); // no radius: full power at any distance
    EXPECT_EQ(body.force(), glm::vec3(5, 10, 0));
    body.addExplosionForce(10, {0, 0, 0}, 2); // out of reach
    body.addTorque({0, 0, 1});
    EXPECT_EQ(body.force(), glm::vec3(5, 10, 0));
    EXPECT_EQ(body.torque(), glm::vec3(0, 0, 1));
}
