/*
 * Drives paths, shakes, punches, relative moves and rotations through a TweenClock and compares
 * what they write with expected positions, angles or bounds. A test makes its tweens from a getter
 * and a setter over a plain variable, then runs the clock. With linear easing, time maps straight
 * to distance. Where a test plays several tweens in turn on one clock, each runs to its end before
 * the next begins, since it writes to variables that are then reset or gone.
 */
#include "tween_clock.hpp"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace kerb::engine {
namespace {

using test::frame;
using test::TweenClock;

void expectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-4F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A small seeded generator, so the tests do not lean on any library's sequence.
RandomSource seeded(std::uint32_t seed) {
    // The state lives in the closure, so each call of seeded(7) starts the same sequence again.
    // Its top 24 bits divided by 2^24 give a value from 0 up to but not including 1, which a float
    // holds exactly.
    return [state = seed](void) mutable {
        state = state * 1664525U + 1013904223U;
        return static_cast<float>(state >> 8U) / 16777216.0F;
    };
}

class MotionTest : public ::testing::Test {
  protected:
    Getter<glm::vec3> get() {
        return [this] { return pos; };
    }
    Setter<glm::vec3> set() {
        return [this](const glm::vec3& v) { pos = v; };
    }

    TweenClock clock;
    glm::vec3 pos{0};
};

TEST_F(MotionTest, PathReachesEachPointAtAnEvenPace) {
    // Segments of 3, 4 and 4 units, driven in 11 s.
    clock.tweens.path(get(), set(), {{3, 0, 0}, {3, 4, 0}, {-1, 4, 0}}, 11).setEase(Ease::Linear);
    // 11 units in 11 s is one unit a second, so the run times here are also distances.
    clock.run(1.5);
    expectNear(pos, {1.5F, 0, 0});
    clock.run(1.5);
    expectNear(pos, {3, 0, 0});
    clock.run(4);
    expectNear(pos, {3, 4, 0});
    clock.run(2);
    expectNear(pos, {1, 4, 0});
    clock.run(2);
    expectNear(pos, {-1, 4, 0});
}

TEST_F(MotionTest, PathHeadingFollowsTheTravel) {
    struct Case {
        const char* name;
        glm::vec2 up;
        float lookAhead;
        std::vector<float> headings; // on each of the three segments
    };
    // At rotation 0 the up axis is world up; headings turn anticlockwise.
    const Case cases[] = {
        {"forward", {1, 0}, 0, {270, 0, 90}},
        {"reverse", {-1, 0}, 0, {90, 180, 270}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pos = glm::vec3(0);
        float heading = -1;
        PathOrientation orient{.lookAhead = c.lookAhead, .up = c.up, .apply = [&](float d) { heading = d; }};
        clock.tweens.path(get(), set(), {{3, 0, 0}, {3, 3, 0}, {0, 3, 0}}, 9, orient).setEase(Ease::Linear);
        std::vector<float> seen;
        // Stops in the middle of each 3 s segment, at 1.5, 4.5 and 7.5 s, away from the corners
        // where the heading changes.
        for (const double at : {1.5, 3.0, 3.0}) {
            clock.run(at);
            seen.push_back(heading);
        }
        clock.run(1.5); // to the end
        ASSERT_EQ(seen.size(), c.headings.size());
        for (std::size_t i = 0; i < seen.size(); ++i)
            EXPECT_NEAR(seen[i], c.headings[i], 1e-3F) << i;
    }
}

TEST_F(MotionTest, PathLookAheadTurnsBeforeTheCorner) {
    float heading = -1;
    // lookAhead is a share of the whole path: 0.25 of 8 units is 2.
    PathOrientation orient{.lookAhead = 0.25F, .apply = [&](float d) { heading = d; }};
    clock.tweens.path(get(), set(), {{4, 0, 0}, {4, 4, 0}}, 8, orient).setEase(Ease::Linear);
    clock.run(3); // 3 units along, aiming 2 units ahead: at (4, 1)
    // The aim from (3, 0) to (4, 1) is 45 degrees from the x axis. Heading 0 points up, so 90
    // comes off, and -45 is brought into range as 315.
    EXPECT_NEAR(heading, glm::degrees(std::atan2(1.0F, 1.0F)) - 90 + 360, 1e-3F);
}

TEST_F(MotionTest, SpeedBasedPathTakesItsLengthOverTheSpeed) {
    bool arrived = false;
    auto t = clock.tweens.path(get(), set(), {{0, 3, 0}, {4, 3, 0}}, 2).setSpeedBased().onComplete([&] {
        arrived = true;
    });
    // The path is 3 + 4 = 7 units, so 2 a second takes 3.5 s. That is read after a first frame, as
    // the length depends on where the tween starts.
    clock.run(frame);
    EXPECT_DOUBLE_EQ(t.duration(), 3.5);
    clock.run(3.5 - 2 * frame);
    EXPECT_FALSE(arrived);
    clock.run(frame);
    EXPECT_TRUE(arrived);
    expectNear(pos, {4, 3, 0});
}

TEST_F(MotionTest, ShakeIsFixedBySeedStaysWithinStrengthAndReturns) {
    const ShakeSettings settings{
        .strength = {0.5F, 0.25F, 0}, .vibrato = 10, .randomness = 90, .fadeOut = true};
    auto trace = [&](std::uint32_t seed) {
        pos = glm::vec3(1, 2, 0);
        clock.tweens.shake(get(), set(), 1, settings, seeded(seed)).setEase(Ease::Linear);
        std::vector<glm::vec3> seen;
        // Eight frames of 0.125 s play the whole 1 s shake, so none is still running when the next
        // trace resets pos.
        for (int i = 0; i < 8; ++i) {
            clock.run(frame);
            seen.push_back(pos);
        }
        return seen;
    };
    const auto first = trace(7);
    EXPECT_EQ(first, trace(7));
    EXPECT_NE(first, trace(8));
    for (const glm::vec3& p : first) {
        EXPECT_LE(std::abs(p.x - 1), 0.5F + 1e-5F);
        EXPECT_LE(std::abs(p.y - 2), 0.25F + 1e-5F);
        EXPECT_FLOAT_EQ(p.z, 0);
    }
    expectNear(first.back(), {1, 2, 0});
    // A shake that did not move at all would meet the bounds and the return above; this rules it
    // out.
    EXPECT_GT(glm::length(first[2] - glm::vec3(1, 2, 0)), 0.01F);
}

TEST_F(MotionTest, ShakeWithoutFadeAlsoEndsAtItsStart) {
    const ShakeSettings settings{.strength = glm::vec3(1), .vibrato = 6, .randomness = 45, .fadeOut = false};
    clock.tweens.shake(get(), set(), 0.5F, settings, seeded(3));
    clock.run(0.5);
    expectNear(pos, glm::vec3(0));
}

TEST_F(MotionTest, PunchSwingsOutAndBack) {
    pos = glm::vec3(1);
    // 0.4 s at 10 per second: out to 0.02, back past the start, and home.
    clock.tweens.punch(get(), set(), glm::vec3(0.02F), 0.4F, 10, 1).setEase(Ease::Linear);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        // Frames of 0.1 s land on the end of each of the four swings, which shrink by thirds: 1,
        // -2/3, 1/3, 0.
        clock.run(0.1, UpdateKind::Normal, 0.1F);
        xs.push_back(pos.x - 1);
    }
    EXPECT_NEAR(xs[0], 0.02F, 1e-6F);
    EXPECT_NEAR(xs[1], -0.02F * 2 / 3, 1e-6F);
    EXPECT_NEAR(xs[2], 0.02F / 3, 1e-6F);
    EXPECT_NEAR(xs[3], 0, 1e-6F);
}

TEST_F(MotionTest, RelativeMovesCompose) {
    clock.tweens.by(get(), set(), glm::vec3(10, 0, 0), 1).setEase(Ease::Linear);
    clock.tweens.by(get(), set(), glm::vec3(0, 4, 0), 2).setEase(Ease::Linear);
    clock.tweens.by(get(), set(), glm::vec3(-2, 0, 0), 0.5F).setEase(Ease::InQuad).setDelay(0.5F);
    clock.run(1);
    // x holds the whole 10 and the whole -2, as the delayed move ran from 0.5 to 1 s; y is half
    // way to 4. This works only if each move adds its own change instead of writing an absolute
    // position.
    expectNear(pos, {8, 2, 0});
    clock.run(1);
    expectNear(pos, {8, 4, 0});
}

TEST_F(MotionTest, RotateByTurnsPast360AndComposes) {
    glm::quat q{1, 0, 0, 0};
    auto getQ = [&] { return q; };
    auto setQ = [&](const glm::quat& v) { q = v; };
    clock.tweens.rotateBy(getQ, setQ, {0, 0, 720}, 2).setEase(Ease::Linear);
    clock.tweens.rotateBy(getQ, setQ, {0, 0, -90}, 1).setEase(Ease::Linear);
    // Add up the turn frame by frame: each frame's is small, so it reads without wrapping.
    float turned = 0;
    glm::quat last = q;
    for (int i = 0; i < 16; ++i) {
        clock.run(frame);
        // The turn since the last frame: 33.75 degrees in the 8 frames where both turns run, then
        // 45 in the other 8, so 270 + 360 = 630.
        const glm::quat step = glm::inverse(last) * q;
        turned += glm::degrees(2 * std::atan2(step.z, step.w));
        last = q;
    }
    EXPECT_NEAR(turned, 630, 1e-2F);
}

TEST_F(MotionTest, EulerRotateShortestOrExact) {
    struct Case {
        RotateMode mode;
        glm::vec3 from, to;
        float halfway; // z at half time
    };
    // Shortest from 10 to 270 goes -100 rather than +260, so half way is -40; the values are not
    // wrapped into 0 to 360.
    const Case cases[] = {
        {RotateMode::Shortest, {0, 0, 350}, {0, 0, 10}, 360},
        {RotateMode::Shortest, {0, 0, 10}, {0, 0, 270}, -40},
        {RotateMode::Exact, {0, 0, 0}, {0, 0, 720}, 360},
        {RotateMode::Exact, {0, 0, 350}, {0, 0, 10}, 180},
    };
    for (const Case& c : cases) {
        glm::vec3 euler = c.from;
        clock.tweens.rotate([&] { return euler; }, [&](const glm::vec3& v) { euler = v; }, c.to, 1, c.mode)
            .setEase(Ease::Linear);
        clock.run(0.5);
        EXPECT_NEAR(euler.z, c.halfway, 1e-3F);
        clock.run(0.5);
    }
}

TEST_F(MotionTest, QuaternionTweenTakesTheShortWay) {
    glm::quat q = glm::angleAxis(glm::radians(350.0F), glm::vec3(0, 0, 1));
    const glm::quat end = glm::angleAxis(glm::radians(10.0F), glm::vec3(0, 0, 1));
    clock.tweens.to([&] { return q; }, [&](const glm::quat& v) { q = v; }, end, 1).setEase(Ease::Linear);
    clock.run(0.5);
    // The two ends have a negative dot product, so blending them as they are would go the long
    // way, through 180 degrees. The short way passes 0. The absolute value is taken because q and
    // -q are the same rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, glm::quat(1, 0, 0, 0))), 1, 1e-5F);
}

} // namespace
} // namespace kerb::engine
