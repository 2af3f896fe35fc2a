/*
 * Checks the 2D queries: rays, point and shape overlaps, shape casts and layer masks, with their
 * order of results. Each test places named colliders in the fixture's world and compares the names
 * that come back, so a wrong order fails as surely as a wrong hit. Queries read the colliders'
 * present state, so most tests never run a frame. Distances are worked out by hand from sizes,
 * which are full widths and heights here, and compared within kNear.
 */
#include "collision_fixture.hpp"
#include "engine/collision/bodies.hpp"

#include <array>

using namespace kerb::engine;
using namespace kerb::engine::testing;

using Queries2D = Collision2D;

TEST_F(Queries2D, RaysComeNearestFirstWithEqualDistancesInCreationOrder) {
    box("far", {6, 0}, {1, 1});
    box("near", {2, 0}, {1, 1});
    // Both tie boxes have their front face at 9 - 0.5 = 8.5 and span y = 0, so only creation order
    // can separate them. tieB is made first and must come first, whatever the names or heights
    // suggest.
    box("tieB", {9, 0.3F}, {1, 1}); // same front face as tieA, made first
    box("tieA", {9, -0.3F}, {1, 1});
    box("aside", {4, 3}, {1, 1});

    const auto all = physics.raycastAll({0, 0}, {2, 0}, 20);
    EXPECT_EQ(names(all), (Names{"near", "far", "tieB", "tieA"}));
    EXPECT_NEAR(all[0].distance, 1.5F, kNear);
    EXPECT_NEAR(all[0].point.x, 1.5F, kNear);
    EXPECT_NEAR(all[0].normal.x, -1.0F, 1e-4F);
    // The fraction is the distance over the ray's length, 1.5 / 20 = 0.075, which is why an
    // unlimited ray reports 0 below.
    EXPECT_NEAR(all[0].fraction, 1.5F / 20, 1e-4F);
    EXPECT_NEAR(all[2].distance, all[3].distance, 1e-5F);

    const auto first = physics.raycast({0, 0}, {1, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first->collider->object().name(), "near");
    EXPECT_EQ(first->fraction, 0.0F) << "an unlimited ray has no fraction";
    EXPECT_EQ(names(physics.raycastAll({0, 0}, {1, 0}, 4)), (Names{"near"})) << "the length limits the ray";
    EXPECT_FALSE(physics.raycast({0, 0}, {-1, 0}));
}

TEST_F(Queries2D, RayStartingInsideAColliderHitsItAtZero) {
    box("around", {0, 0}, {2, 2});
    box("ahead", {5, 0}, {1, 1});
    const auto hits = physics.raycastAll({0.5F, 0}, {1, 0});
    ASSERT_EQ(names(hits), (Names{"around", "ahead"}));
    EXPECT_EQ(hits[0].distance, 0.0F);
    // No surface is crossed when the ray starts inside, so the normal is simply the reverse of the
    // ray's direction.
    EXPECT_EQ(hits[0].normal, glm::vec2(-1, 0));
}

TEST_F(Queries2D, ScreenPointQueryComesNearestDepthFirstThenCreationOrder) {
    box("back", {0, 0}, {2, 2}).transform().localPosition.z = 2;
    box("frontOld", {0, 0}, {2, 2}).transform().localPosition.z = -1;
    box("frontNew", {0.5F, 0}, {2, 2}).transform().localPosition.z = -1;
    box("elsewhere", {5, 0}, {2, 2});
    Object& tapLayer = box("otherLayer", {0, 0}, {2, 2}).object();
    tapLayer.setLayer(3);

    // The four boxes around the origin all contain the point, so depth alone puts the two at z =
    // -1 before the one at z = 2. Between equal depths the older box wins. The mask clears bit 3
    // and so leaves out otherLayer.
    const auto hits = physics.rayIntersectionAll({0.2F, 0.1F}, ~(LayerMask{1} << 3U));
    EXPECT_EQ(names(hits), (Names{"frontOld", "frontNew", "back"}));
    EXPECT_EQ(hits[0].point, glm::vec2(0.2F, 0.1F));
    EXPECT_EQ(hits[2].distance, 2.0F);
    // The plain point overlap ignores depth and keeps creation order, and without a mask it also
    // finds otherLayer.
    EXPECT_EQ(names(physics.overlapPoint({0.2F, 0.1F})),
              (Names{"back", "frontOld", "frontNew", "otherLayer"}));
}

TEST_F(Queries2D, OverlapsFollowTheShapesExactly) {
    box("diamond", {0, 0}, {2, 2}, 45); // corners at (±1.414, 0) and (0, ±1.414)
    circle("ring", {4, 0}, 1);
    // The 1 by 1 core grows by a radius of 0.5 on all sides, so it reaches y = 5 above its middle
    // but is round at the corners. The point (0.9, 4.9) is 0.57 from the core's corner (0.5, 4.5)
    // and stays outside.
    place("rounded", {0, 4}).add<BoxCollider2D>(glm::vec2(1, 1), glm::vec2(0, 0), 0.5F);
    place("tri", {4, 4}).add<PolygonCollider2D>(std::vector<glm::vec2>{{-1, -1}, {1, -1}, {0, 1}});

    struct Case {
        const char* what;
        std::vector<Collider2D*> got;
        Names expected;
    };
    // The diamond ends at x = 1.414 and the ring begins at x = 3. A circle at 2.2 with radius 0.85
    // spans 1.35 to 3.05 and meets both, while radius 0.7 spans 1.5 to 2.9 and meets neither. The
    // box turned by 45 degrees reaches 0.707 from 2.5, to 3.207, and so enters the ring.
    const std::array cases{
        Case{
            "point in a box's corner region, outside the turned box", physics.overlapPoint({0.9F, 0.9F}), {}},
        Case{"point near the turned box's corner", physics.overlapPoint({1.4F, 0}), {"diamond"}},
        Case{"point inside the rounding", physics.overlapPoint({0, 4.95F}), {"rounded"}},
        Case{"point beyond the rounded corner", physics.overlapPoint({0.9F, 4.9F}), {}},
        Case{"point outside the triangle's slope", physics.overlapPoint({4.8F, 4.8F}), {}},
        Case{"point inside the triangle", physics.overlapPoint({4.0F, 4.5F}), {"tri"}},
        Case{"circle reaching two shapes", physics.overlapCircle({2.2F, 0}, 0.85F), {"diamond", "ring"}},
        Case{"circle in the gap", physics.overlapCircle({2.2F, 0}, 0.7F), {}},
        Case{"turned box touching the ring", physics.overlapBox({2.5F, 0}, {1, 1}, 45), {"ring"}},
        Case{"upright box reaching the diamond's corner",
             physics.overlapBox({2.0F, 0}, {1.3F, 0.2F}),
             {"diamond"}},
        Case{"long box across both", physics.overlapBox({2.0F, 0}, {3.4F, 0.2F}), {"diamond", "ring"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(c.got), c.expected) << c.what;
}

TEST_F(Queries2D, ShapeCastReportsShapesItStartsInAtZeroThenTheRestNearestFirst) {
    BoxCollider2D& car = box("car", {0, 0}, {0.9F, 1.4F});
    box("overlapped", {0.5F, 0.2F}, {0.5F, 0.5F});
    box("ahead", {0, 5}, {2, 1});
    box("beside", {2, 3}, {1, 1});

    const auto hits = physics.shapeCast(car, {0, 1});
    ASSERT_EQ(names(hits), (Names{"overlapped", "ahead"}));
    EXPECT_EQ(hits[0].distance, 0.0F);
    // The box ahead begins at 5 - 0.5 and the car's front is 0.7 from its centre, so the car can
    // travel 3.8. The box beside starts at x = 1.5, well clear of the car's path, which ends at
    // 0.45.
    EXPECT_NEAR(hits[1].distance, 5 - 0.5F - 0.7F, kNear);
    EXPECT_NEAR(hits[1].point.y, 4.5F, kNear);
    EXPECT_NEAR(hits[1].normal.y, -1.0F, 1e-3F);

    // The same cast as a free shape from the car's pose.
    const auto free = physics.shapeCast(Shape2D::box({0.9F, 1.4F}), {{0, 0}, 0}, {0, 1},
                                        Physics2D::kUnlimited, kAllLayers, &car.object());
    // A free shape at this pose would start inside the car itself, so the last argument names the
    // object whose colliders the cast passes over.
    EXPECT_EQ(names(free), (Names{"overlapped", "ahead"}));
}

TEST_F(Queries2D, ACastPassesOverItsOwnCollidersButSeesOthersMarkers) {
    // A car: main collider on the car, its place marker and touch area on children.
    auto makeCar = [&](const std::string& name, glm::vec2 at) -> BoxCollider2D& {
        Object& carObject = place(name, at);
        auto& main = carObject.add<BoxCollider2D>(glm::vec2(0.9F, 1.4F));
        place(name + ".marker", {0, 0}, 0, &carObject).add<BoxCollider2D>(glm::vec2(0.9F, 1.4F));
        place(name + ".touch", {0, 0}, 0, &carObject).add<BoxCollider2D>(glm::vec2(1.2F, 1.8F));
        return main;
    };
    BoxCollider2D& a = makeCar("a", {0, 0});
    makeCar("b", {0, 3});
    // The touch area's edge is at 3 - 0.9 = 2.1 and the other two are at 2.3, so from a's front at
    // 0.7 the distances are 1.4, 1.6 and 1.6. The tie keeps creation order, main collider before
    // marker.
    EXPECT_EQ(names(physics.shapeCast(a, {0, 1})), (Names{"b.touch", "b", "b.marker"}));
    // The car's own marker and touch area cover it completely, so an empty result shows that they
    // are passed over.
    EXPECT_EQ(names(physics.overlapCollider(a)), Names{});

    // With a body up the chain, the body's object owns everything below it.
    Object& body = place("body", {10, 0});
    body.add<Body2D>();
    auto& inner =
        place("inner", {0, 0}, 0, &place("frame", {0, 0}, 0, &body)).add<BoxCollider2D>(glm::vec2(1, 1));
    place("sibling", {0, 0}, 0, &body).add<BoxCollider2D>(glm::vec2(1, 1));
    box("stranger", {10.5F, 0}, {1, 1});
    // The owner is found two levels up, past the frame object. The sibling sits in another branch
    // under the same body, so it counts as the same owner and is left out of the overlap below,
    // although it covers the same place.
    EXPECT_EQ(&inner.owner(), &body);
    EXPECT_EQ(names(physics.overlapCollider(inner)), (Names{"stranger"}));
}

TEST_F(Queries2D, SwitchesAndMovesCountAtOnce) {
    BoxCollider2D& wall = box("wall", {3, 0}, {1, 4});
    Object& holder = place("holder", {0, -10});
    auto& carried = place("carried", {0, 0}, 0, &holder).add<BoxCollider2D>(glm::vec2(1, 1));
    // Queries again on each call, so every change below must show without a frame in between.
    auto hit = [&] { return names(physics.raycastAll({0, 0}, {1, 0})); };

    EXPECT_EQ(hit(), (Names{"wall"}));
    wall.setEnabled(false);
    EXPECT_EQ(hit(), Names{});
    wall.setEnabled(true);
    wall.object().setActive(false);
    EXPECT_EQ(hit(), Names{});
    wall.object().setActive(true);
    wall.object().transform().localPosition.x = -3;
    EXPECT_EQ(hit(), Names{}) << "moved behind the ray's origin";
    // The holder started at y = -10, which kept the carried box off the ray until now.
    holder.transform().localPosition = {6, 0, 0};
    EXPECT_EQ(hit(), (Names{"carried"})) << "a parent's move carries its children's colliders";
    carried.destroy();
    EXPECT_EQ(hit(), Names{}) << "a collider marked for destruction is gone for queries at once";
    world.frame(1.0F / 60);
    EXPECT_EQ(hit(), Names{});
}

TEST_F(Queries2D, ScaleTurnAndOffsetPlaceTheShape) {
    Object& parent = place("parent", {5, 0}, 90);
    parent.transform().localScale = {2, 2, 1};
    // The parent's scale turns the local (1, 0) into (2, 0), its quarter turn makes that (0, 2),
    // and its position adds (5, 0). The offsets below go the same way: (0, 0.5) grows by 3 and
    // then 2 to (0, 3), and turns to (-3, 0).
    Object& child = place("child", {1, 0}, 0, &parent); // at (5, 2) in the world
    child.transform().localScale = {1, 3, 1};
    // The box becomes 6 along x and 2 along y, centred 3 left of the child: x -1 to 5, y 1 to 3.
    child.add<BoxCollider2D>(glm::vec2(1, 1), glm::vec2(0, 0.5F));
    // The circle's radius grows with the larger scale, to 3, centred 12 left: x -10 to -4.
    child.add<CircleCollider2D>(0.5F, glm::vec2(0, 2));

    // The ray starts in the gap between the circle's end at -4 and the box's start at -1, so it
    // can only meet the box.
    const auto across = physics.raycast({-3.5F, 2}, {1, 0});
    ASSERT_TRUE(across);
    EXPECT_NEAR(across->point.x, -1, kNear);
    EXPECT_NEAR(physics.raycast({-20, 2}, {1, 0})->distance, 10, kNear);
    const auto down = physics.raycast({2, 10}, {0, -1});
    ASSERT_TRUE(down);
    EXPECT_NEAR(down->point.y, 3, kNear);
}

TEST_F(Queries2D, BufferedCastKeepsOnlyTheNearest) {
    BoxCollider2D& car = box("car", {0, 0}, {0.9F, 1.4F});
    // Made from the farthest to the nearest, so a buffer filled in creation order would hold w7
    // first. Seven boxes lie on the path for five places, and w6 and w7 must be the ones dropped.
    for (int i = 7; i >= 1; --i)
        box("w" + std::to_string(i), {0, 2.0F * static_cast<float>(i)}, {1, 0.5F});
    std::array<RaycastHit2D, 5> buffer{};
    ASSERT_EQ(physics.shapeCast(car, {0, 1}, Physics2D::kUnlimited, kAllLayers, buffer), 5U);
    EXPECT_EQ(buffer[0].collider->object().name(), "w1");
    EXPECT_EQ(buffer[4].collider->object().name(), "w5");
    std::array<RaycastHit2D, 5> few{};
    EXPECT_EQ(physics.shapeCast(car, {0, -1}, Physics2D::kUnlimited, kAllLayers, few), 0U);
}

TEST_F(Queries2D, LayersAreNamedOnceAndMasksAreBuiltFromNames) {
    Layers& layers = physics.layers();
    EXPECT_EQ(layers.index("Default"), 0);
    layers.setName(8, "Boundary");
    layers.setName(9, "Car");
    EXPECT_EQ(layers.index("Car"), 9);
    EXPECT_EQ(layers.name(8), "Boundary");
    EXPECT_EQ(physics.layerMask("Boundary", "Car"), (LayerMask{1} << 8U) | (LayerMask{1} << 9U));
    // An unknown name adds no bit, so a mask made only of such names lets nothing in.
    EXPECT_EQ(physics.layerMask("Nothing"), 0U);
    // A name may belong to one layer at a time, layer 0 keeps its name, and 32 is past the last
    // index of a 32-bit mask.
    EXPECT_THROW(layers.setName(10, "Car"), std::invalid_argument);
    EXPECT_THROW(layers.setName(0, "Other"), std::invalid_argument);
    EXPECT_THROW(layers.setName(32, "Far"), std::out_of_range);
    // Renaming a layer drops its old name, and a name that no layer has gives -1.
    layers.setName(9, "");
    EXPECT_EQ(layers.index("Car"), -1);

    box("edge", {3, 0}, {1, 1}).object().setLayer(8);
    box("plain", {5, 0}, {1, 1});
    EXPECT_EQ(names(physics.raycastAll({0, 0}, {1, 0}, 10, physics.layerMask("Boundary"))), (Names{"edge"}));
}
