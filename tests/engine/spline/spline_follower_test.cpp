/*
 * Moves followers along spline paths by stepping a SplineSystem by hand, and checks the positions,
 * nodes and headings they report. A follower is given a path, a speed and callbacks, then started;
 * system.update() advances it by speed times time and calls back for the nodes it passes. Several
 * tests stop or destroy followers from inside those callbacks, or let one outlive its system. Most
 * paths are 4 units long, so a fraction of 0.5 is 2 units along.
 */
#include "engine/spline/spline_follower.hpp"
#include "engine/spline/spline_system.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kerb::engine {
namespace {

using ::testing::ElementsAre;

// Points 1 unit apart along x; nodes on 1, 2 and 4.
std::shared_ptr<const SplinePath> straight() {
    std::vector<SplinePoint> points;
    for (int i = 0; i <= 4; ++i)
        points.push_back({.position = {static_cast<float>(i), 0, 0}, .node = i == 1 || i == 2 || i == 4});
    return std::make_shared<const SplinePath>(std::move(points));
}

// The callbacks that make() installs write to this fixture's members, so followers made by it
// share one position and one node list. Tests with several followers replace the callbacks to keep
// them apart.
class FollowerTest : public ::testing::Test {
  protected:
    // A follower on the straight path, logging nodes and keeping its position.
    std::unique_ptr<SplineFollower> make(float speed = 1) {
        auto f = std::make_unique<SplineFollower>(system);
        f->setPath(straight());
        f->setSpeed(speed);
        f->onPosition([this](const glm::vec3& p) { position = p; });
        f->onNode([this](std::size_t point) { nodes.push_back(point); });
        return f;
    }
    // A step longer than the time still gives one update, so run(6, 100) moves by 100 seconds at
    // once. The small margin keeps rounding from adding a step when the sum ends just short of the
    // time.
    void run(float seconds, float step) {
        for (float t = 0; t < seconds - 1e-6F; t += step)
            system.update(step);
    }

    SplineSystem system;
    // Starts at a value off the path, so that a position of 0 shows start() has reported it.
    glm::vec3 position{-1};
    std::vector<std::size_t> nodes;
};

TEST_F(FollowerTest, ReportsEachNodeOnceInOrderWhateverTheFrameLength) {
    for (const float step : {0.01F, 0.25F, 1.5F, 100.0F}) {
        SCOPED_TRACE(step);
        nodes.clear();
        auto f = make(1);
        f->start();
        EXPECT_FLOAT_EQ(position.x, 0);
        run(6, step);
        EXPECT_THAT(nodes, ElementsAre(1, 2, 4));
        EXPECT_FLOAT_EQ(position.x, 4);
        EXPECT_FALSE(f->following()); // stops at the end
        EXPECT_DOUBLE_EQ(f->percent(), 1);
    }
}

TEST_F(FollowerTest, StoppedFromANodeStaysOnIt) {
    auto f = make(1);
    SplineFollower* self = f.get();
    // Replaces the callback from make(), so it has to log the node itself.
    f->onNode([&](std::size_t point) {
        nodes.push_back(point);
        if (point == 2) self->stop();
    });
    f->start();
    // 3.5 units would lead past node 2, but the stop there drops the rest of the movement.
    system.update(3.5F); // passes 1 and 2 in one update
    EXPECT_THAT(nodes, ElementsAre(1, 2));
    EXPECT_FLOAT_EQ(position.x, 2);
    system.update(1);
    EXPECT_FLOAT_EQ(position.x, 2);
    // Goes on from 2 to 2.5. Node 2 is not reported a second time, as the final list shows.
    f->resume();
    system.update(0.5F);
    EXPECT_FLOAT_EQ(position.x, 2.5F);
    system.update(5);
    EXPECT_THAT(nodes, ElementsAre(1, 2, 4));
}

TEST_F(FollowerTest, DestroyedFromItsOwnNodeWhileOthersGoOn) {
    auto doomed = make(1);
    auto other = make(2);
    glm::vec3 otherAt{0};
    other->onPosition([&](const glm::vec3& p) { otherAt = p; });
    other->onNode([](std::size_t) {});
    // Destroys the follower, and with it this callback, while the system is in the middle of its
    // update. The other follower must still get its full 1.5 s at speed 2, reaching 3.
    doomed->onNode([&](std::size_t) { doomed.reset(); });
    doomed->start();
    other->start();
    system.update(1.5F);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_FLOAT_EQ(otherAt.x, 3);
    EXPECT_EQ(system.size(), 1U);
    system.update(1);
    EXPECT_FLOAT_EQ(otherAt.x, 4);
}

TEST_F(FollowerTest, LoopsLapAfterLap) {
    std::vector<SplinePoint> points{{.position = {0, 0, 0}, .node = true},
                                    {.position = {2, 0, 0}, .node = true},
                                    {.position = {4, 0, 0}}};
    auto f = make(1);
    f->setPath(std::make_shared<const SplinePath>(points));
    f->setEnd(SplineFollower::End::Loop);
    f->start();
    system.update(9); // 2.25 laps
    // At speed 1 the nodes are passed at distances 2, 4, 6 and 8. Point 0 is reported on coming
    // round to it, not at the start.
    EXPECT_THAT(nodes, ElementsAre(1, 0, 1, 0));
    EXPECT_TRUE(f->following());
    EXPECT_DOUBLE_EQ(f->percent(), 0.25);
    EXPECT_FLOAT_EQ(position.x, 1);
}

TEST_F(FollowerTest, StartsPartWayWithoutReportingWhatLiesBehind) {
    auto f = make(2);
    // Half of 4 units is exactly on node 2, which counts as behind and is not reported.
    f->start(0.5);
    EXPECT_FLOAT_EQ(position.x, 2);
    system.update(0.25F);
    EXPECT_FLOAT_EQ(position.x, 2.5F);
    system.update(2);
    EXPECT_THAT(nodes, ElementsAre(4));
}

TEST_F(FollowerTest, SpeedChangesAndNegativeSpeedStands) {
    auto f = make(1);
    f->start();
    system.update(1.5F);
    // A negative speed is stored as 0, so the follower waits at 1.5. It keeps its place: speed 4
    // for half a second then adds 2.
    f->setSpeed(-3);
    EXPECT_FLOAT_EQ(f->speed(), 0);
    system.update(1);
    EXPECT_FLOAT_EQ(position.x, 1.5F);
    f->setSpeed(4);
    system.update(0.5F);
    EXPECT_FLOAT_EQ(position.x, 3.5F);
}

TEST_F(FollowerTest, HeadingPointsTheUpAxisAlongTheTravel) {
    std::vector<SplinePoint> points{
        {.position = {0, 0, 0}}, {.position = {0, 2, 0}}, {.position = {2, 2, 0}}};
    auto f = make(1);
    f->setPath(std::make_shared<const SplinePath>(points));
    float heading = -1;
    f->onHeading([&](float d) { heading = d; });
    f->start();
    EXPECT_NEAR(heading, 0, 1e-4F); // up
    // 2 units up and 1 to the right. Headings count degrees anticlockwise from up, so right is 270
    // and not 90.
    system.update(3);
    EXPECT_NEAR(heading, 270, 1e-4F); // right
}

TEST_F(FollowerTest, GuestsShareAQueuePathAndStopAtTheirPlaces) {
    // Five points, nodes on the last three; guest i waits at point 4 - i.
    std::vector<SplinePoint> points;
    for (int i = 0; i <= 4; ++i)
        points.push_back({.position = {0, static_cast<float>(i), 0}, .node = i >= 2});
    const auto path = std::make_shared<const SplinePath>(points);
    std::vector<std::unique_ptr<SplineFollower>> guests;
    std::vector<float> at(3, -1);
    for (int i = 0; i < 3; ++i) {
        auto g = std::make_unique<SplineFollower>(system);
        // A plain pointer for the callback. It stays valid when the owning pointer is moved into
        // the list, because the follower itself does not move.
        SplineFollower* self = g.get();
        g->setPath(path);
        g->setSpeed(static_cast<float>(1 + i));
        g->onPosition([&at, i](const glm::vec3& p) { at[static_cast<std::size_t>(i)] = p.y; });
        g->onNode([self, i](std::size_t point) {
            // The first guest ignores nodes 2 and 3 and stops at 4; the last, at speed 3, must
            // stop at 2 although this one update would carry it far beyond.
            if (static_cast<int>(point) >= 4 - i) self->stop();
        });
        g->start();
        guests.push_back(std::move(g));
    }
    system.update(10);
    EXPECT_THAT(at, ElementsAre(4, 3, 2));
}

TEST_F(FollowerTest, OutlivingTheSystemIsHarmless) {
    auto other = std::make_unique<SplineSystem>();
    auto f = std::make_unique<SplineFollower>(*other);
    f->setPath(straight());
    f->onPosition([this](const glm::vec3& p) { position = p; });
    other.reset();
    // The follower still finds its place on the path, half of 4 units, and reports it with no
    // system left to advance it.
    f->start(0.5);
    EXPECT_FLOAT_EQ(position.x, 2);
    f.reset(); // leaves no system to tell
}

} // namespace
} // namespace kerb::engine
