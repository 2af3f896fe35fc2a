// The way check and the collision step must never disagree: a way the cast
// calls clear is never hit while driving it, and a way it calls blocked is.
#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kerb::engine;

namespace {

struct Heard : Component {
    explicit Heard(std::vector<std::string>& log) : log_(log) {}
    void onTriggerEnter(Component& other) override { log_.push_back(other.object().name()); }
    std::vector<std::string>& log_;
};

// Puts its object on the next planned position at each fixed step.
struct Plan : Component {
    std::vector<glm::vec2> stops;
    std::size_t next = 0;
    void fixedUpdate() override {
        if (next < stops.size()) transform().localPosition = glm::vec3(stops[next++], 0);
    }
    [[nodiscard]] bool done() const { return next >= stops.size(); }
};

void addObstacle(Object& o, Random& rng) {
    const float a = rng.rangeFloat(0.02F, 2); // thin ones too
    const float b = rng.rangeFloat(0.02F, 2);
    Collider2D* c = nullptr;
    switch (rng.rangeInclusive(0, 3)) {
    case 0:
        c = &o.add<BoxCollider2D>(glm::vec2(a, b));
        break;
    case 1:
        c = &o.add<BoxCollider2D>(glm::vec2(a, b), glm::vec2(0.2F, 0), rng.rangeFloat(0, 0.3F));
        break;
    case 2:
        c = &o.add<CircleCollider2D>(a / 2, glm::vec2(0, b / 4));
        break;
    default: {
        // Points round a circle in order make a convex outline.
        std::vector<float> angles(static_cast<std::size_t>(rng.rangeInclusive(3, 8)));
        for (float& t : angles)
            t = rng.rangeFloat(0, 6.2831853F);
        std::sort(angles.begin(), angles.end());
        std::vector<glm::vec2> points;
        for (float t : angles)
            points.emplace_back(a * std::cos(t), a * std::sin(t));
        c = &o.add<PolygonCollider2D>(std::move(points));
    }
    }
    c->isTrigger = rng.next01() < 0.5;
}

struct Outcome {
    std::vector<std::string> cast; // met by the cast within the drive, nearest first
    std::vector<float> castDistances;
    std::vector<std::string> heard; // entries raised while driving, in order
};

// Casts `body` along its heading for `length`, then drives it there in
// uneven steps at uneven frame rates, hearing its trigger entries.
Outcome castThenDrive(World& world, BoxCollider2D& body, float length) {
    Random& rng = world.random();
    Object& car = body.object();
    Outcome out;
    car.add<Heard>(out.heard);
    const glm::vec2 start(car.transform().localPosition);
    const float heading = car.transform().localEulerAngles().z;
    const glm::vec2 up{-std::sin(glm::radians(heading)), std::cos(glm::radians(heading))};
    Physics2D& physics = world.system<Physics2D>();
    const auto hits = physics.shapeCast(body, up, length);
    for (const RaycastHit2D& hit : hits) {
        out.cast.push_back(hit.collider->object().name());
        out.castDistances.push_back(hit.distance);
    }
    // The way check's five-slot form stops early; it must keep exactly the five nearest.
    std::array<RaycastHit2D, 5> nearest{};
    const std::size_t kept = physics.shapeCast(body, up, length, kAllLayers, nearest);
    EXPECT_EQ(kept, std::min(hits.size(), nearest.size()));
    for (std::size_t i = 0; i < kept; ++i)
        EXPECT_EQ(nearest[i].collider, hits[i].collider);

    world.frame(1.0F / 60); // the trigger step sees the car where the drive starts
    auto& plan = car.add<Plan>();
    for (float s = 0; s < length;) {
        s = std::min(length, s + rng.rangeFloat(0.005F, 3));
        plan.stops.push_back(start + up * s);
    }
    const std::array frames{1.0F / 120, 1.0F / 60, 1.0F / 30, 1.0F / 8};
    while (!plan.done())
        world.frame(frames[static_cast<std::size_t>(rng.rangeInclusive(0, 3))]);
    world.frame(1.0F / 60);
    return out;
}

BoxCollider2D& addCar(World& world, glm::vec2 at, float heading, float length) {
    Object& car = world.createObject("car");
    car.transform().localPosition = glm::vec3(at, 0);
    car.transform().setLocalEulerAngles({0, 0, heading});
    auto& body = car.add<BoxCollider2D>(glm::vec2(0.9F, length));
    body.isTrigger = true;
    body.raisesTriggers = true;
    return body;
}

// A seeded layout of obstacles of every kind and a car-sized trigger box in it.
Outcome drive(std::uint64_t seed) {
    World world(seed);
    world.addSystem<Physics2D>(world);
    Random& rng = world.random();
    for (int i = 0; i < 16; ++i) {
        Object& o = world.createObject("o" + std::to_string(i));
        o.transform().localPosition = {rng.rangeFloat(-8, 8), rng.rangeFloat(-8, 8), 0};
        o.transform().setLocalEulerAngles({0, 0, rng.rangeFloat(0, 360)});
        if (rng.next01() < 0.3)
            o.transform().localScale = {rng.rangeFloat(0.5F, 2), rng.rangeFloat(0.5F, 2), 1};
        addObstacle(o, rng);
    }
    const std::array lengths{1.4F, 1.9F, 2.7F};
    const glm::vec2 start{rng.rangeFloat(-6, 6), rng.rangeFloat(-6, 6)};
    const float heading = rng.rangeFloat(0, 360);
    BoxCollider2D& body =
        addCar(world, start, heading, lengths[static_cast<std::size_t>(rng.rangeInclusive(0, 2))]);
    return castThenDrive(world, body, rng.rangeFloat(1, 16));
}

} // namespace

TEST(CastAgreesWithTriggers, OverManySeededLayouts) {
    int blocked = 0;
    int clear = 0;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Outcome o = drive(seed);
        (o.cast.empty() ? clear : blocked) += 1;
        std::sort(o.cast.begin(), o.cast.end());
        std::sort(o.heard.begin(), o.heard.end());
        EXPECT_EQ(o.cast, o.heard);
    }
    // Both verdicts must be well represented for the agreement to mean anything.
    EXPECT_GT(blocked, 100);
    EXPECT_GT(clear, 100);
}

TEST(CastAgreesWithTriggers, ForCarsSideBySide) {
    // Cars in a row, as levels place them: touching, within the contact hair, or just apart.
    struct Case {
        float gap;
        bool blocked;
    };
    for (const Case c : {Case{0, true}, Case{0.0005F, true}, Case{0.003F, false}, Case{0.1F, false}}) {
        SCOPED_TRACE("gap " + std::to_string(c.gap));
        for (const float heading : {0.0F, 90.0F, 28.264F}) {
            World world(5);
            world.addSystem<Physics2D>(world);
            const glm::vec2 right{std::cos(glm::radians(heading)), std::sin(glm::radians(heading))};
            for (int side : {-1, 1}) {
                BoxCollider2D& neighbour =
                    addCar(world, right * (static_cast<float>(side) * (0.9F + c.gap)), heading, 1.9F);
                neighbour.object().setName(side < 0 ? "left" : "right");
                neighbour.raisesTriggers = false;
            }
            const Outcome o = castThenDrive(world, addCar(world, {0, 0}, heading, 1.9F), 10);
            EXPECT_EQ(o.cast, o.heard);
            EXPECT_EQ(!o.cast.empty(), c.blocked);
        }
    }
}

TEST(CollisionDeterminism, SameSeedGivesTheSameHitsInTheSameOrder) {
    std::vector<Outcome> blocked;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const Outcome a = drive(seed);
        const Outcome b = drive(seed);
        EXPECT_EQ(a.cast, b.cast);
        EXPECT_EQ(a.castDistances, b.castDistances);
        EXPECT_EQ(a.heard, b.heard);
        if (!a.heard.empty()) blocked.push_back(a);
    }
    ASSERT_GE(blocked.size(), 5U);
    EXPECT_NE(blocked[0].castDistances, blocked[1].castDistances);
}
