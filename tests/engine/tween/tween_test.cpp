/*
 * Follows single tweens through their life: start value and delay, loops, callbacks, kill and
 * completion, the clock they follow, owners and handles. The fixture's linear() moves x at a
 * steady rate from the value it has at the start, so x shows how far a tween has played, and
 * note() logs callbacks in the order they run. Tests with several cases share one clock, so a case
 * resets what it checks, and its tween is over before the next case begins.
 */
#include "tween_clock.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerb::engine {
namespace {

using test::frame;
using test::TweenClock;
using ::testing::ElementsAre;

class TweenTest : public ::testing::Test {
  protected:
    // x from 0 to 10 over 1 s, linear.
    TweenRef linear(float end = 10, float duration = 1) {
        return clock.tweens.to([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .setEase(Ease::Linear);
    }

    TweenClock clock;
    float x = 0;
    std::vector<std::string> log;
    Callback note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(TweenTest, StartsFromTheValueAtItsStartWithTheDefaultEasing) {
    auto t = clock.tweens.to([this] { return x; }, [this](float v) { x = v; }, 10.0F, 1).setDelay(0.5F);
    x = 2; // changed during the delay: the tween starts from here
    clock.run(0.5);
    EXPECT_FLOAT_EQ(x, 2);
    clock.run(0.5);
    // Half way through the tween's own second: 2 + 8 * 0.75 = 8. The delay is not part of
    // elapsed().
    EXPECT_FLOAT_EQ(x, 2 + 8 * evaluate(defaultEase, 0.5F));
    EXPECT_FLOAT_EQ(evaluate(defaultEase, 0.5F), 0.75F); // out-quad
    EXPECT_DOUBLE_EQ(t.elapsed(), 0.5);
}

TEST_F(TweenTest, CallbacksRunInOrder) {
    linear()
        .setLoops(2)
        .onStart(note("start"))
        .onStepComplete(note("step"))
        .onComplete(note("complete"))
        .onKill(note("kill"));
    // A single 5 s update covers both 1 s loops. Each loop reports its own step, the last one just
    // before "complete".
    clock.tweens.update(UpdateKind::Normal, 5);
    EXPECT_THAT(log, ElementsAre("start", "step", "step", "complete", "kill"));
}

TEST_F(TweenTest, Loops) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> xs; // at 0.25 s, then every 0.5 s
        float end;             // after everything
        int steps;
    };
    // An even number of yoyo loops ends where it began, at 0, and an odd one at 10. An incremental
    // loop starts where the last one ended, so three reach 30.
    const Case cases[] = {
        {LoopType::Restart, 3, {2.5F, 7.5F, 2.5F, 7.5F, 2.5F}, 10, 3},
        {LoopType::Yoyo, 2, {2.5F, 7.5F, 7.5F, 2.5F}, 0, 2},
        {LoopType::Yoyo, 3, {2.5F, 7.5F, 7.5F, 2.5F, 2.5F}, 10, 3},
        {LoopType::Incremental, 3, {2.5F, 7.5F, 12.5F, 17.5F, 22.5F}, 30, 3},
    };
    for (const Case& c : cases) {
        // Type and loop count together tell the two Yoyo cases apart.
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        x = 0;
        int steps = 0;
        linear().setLoops(c.loops, c.type).onStepComplete([&] { ++steps; });
        std::vector<float> xs;
        clock.run(0.25);
        xs.push_back(x);
        while (xs.size() < c.xs.size()) {
            clock.run(0.5);
            xs.push_back(x);
        }
        EXPECT_EQ(xs, c.xs);
        // Runs past the end, so the tween is over before steps, which its callback refers to, goes
        // out of scope.
        clock.run(5);
        EXPECT_FLOAT_EQ(x, c.end);
        EXPECT_EQ(steps, c.steps);
    }
}

TEST_F(TweenTest, EndlessLoopsUntilCompleted) {
    auto t = linear().setLoops(-1, LoopType::Incremental).onComplete(note("complete"));
    // 10.5 s is ten whole loops of 10 and half of the eleventh: 105. Completing then moves x to
    // the end of that loop, 110.
    clock.tweens.update(UpdateKind::Normal, 10.5F);
    EXPECT_FLOAT_EQ(x, 105);
    EXPECT_TRUE(t.isPlaying());
    t.complete(); // ends the loop it is in
    EXPECT_FLOAT_EQ(x, 110);
    EXPECT_THAT(log, ElementsAre("complete"));
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete);
        x = 0;
        log.clear();
        auto t = linear().onComplete(note("complete")).onKill(note("kill"));
        clock.run(0.5);
        // With true, x goes to its end value and "complete" runs before "kill"; with false, x
        // stays at 5 and only "kill" runs.
        t.kill(complete);
        clock.run(1);
        EXPECT_FLOAT_EQ(x, complete ? 10 : 5);
        const std::vector<std::string> expected =
            complete ? std::vector<std::string>{"complete", "kill"} : std::vector<std::string>{"kill"};
        EXPECT_EQ(log, expected);
        EXPECT_FALSE(t.isActive());
    }
}

TEST_F(TweenTest, OfNoLengthCompletesOnItsFirstUpdate) {
    int done = 0;
    linear(10, 0).onComplete([&] { ++done; });
    clock.tweens.delayedCall(0, [&] { ++done; });
    clock.tweens.sequence().onComplete([&] { ++done; });
    clock.tweens.sequence().appendCallback([&] { ++done; }).onComplete([&] { ++done; });
    // Nothing fires while the tweens are being made. The update of 0 s then brings one each from
    // the tween, the delayed call and the empty sequence, and two from the last sequence.
    EXPECT_EQ(done, 0);
    clock.tweens.update(UpdateKind::Normal, 0); // even a frame of no time
    EXPECT_EQ(done, 5);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(clock.tweens.size(), 0U);
}

TEST_F(TweenTest, KilledMakingAndKillingFromCallbacks) {
    TweenRef other = clock.tweens.delayedCall(5, note("other fired"));
    TweenRef made;
    TweenRef self;
    int updates = 0;
    self = linear().onUpdate([&] {
        if (++updates < 3) return;
        // The running update has to cope with two tweens ended and one added under it. This
        // frame's value is already written, so x stays at 3.75.
        self.kill();
        other.kill();
        made = clock.tweens.delayedCall(0, note("made fired"));
    });
    self.onKill(note("self killed"));
    clock.run(frame * 3);
    EXPECT_THAT(log, ElementsAre("self killed"));
    EXPECT_FALSE(self.isActive());
    EXPECT_FALSE(other.isActive());
    EXPECT_TRUE(made.isActive()); // made during the update: it waits for the next
    clock.run(frame);
    EXPECT_THAT(log, ElementsAre("self killed", "made fired"));
    EXPECT_FLOAT_EQ(x, 3.75F);
    EXPECT_EQ(updates, 3);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    x = 2;
    auto t = linear(12, 5).setSpeedBased().onComplete(note("arrived"));
    // The distance depends on the value at the start, so the duration is read after a first frame.
    clock.run(frame);
    EXPECT_DOUBLE_EQ(t.duration(), 2); // 10 units at 5 per second
    clock.run(1.75);
    EXPECT_FLOAT_EQ(x, 11.375F);
    EXPECT_TRUE(log.empty());
    clock.run(frame);
    EXPECT_THAT(log, ElementsAre("arrived"));
}

TEST_F(TweenTest, ClocksScaledUnscaledAndFixed) {
    struct Case {
        UpdateKind kind;
        float scaled, unscaled, fixed; // advance per frame of each clock
        float x;                       // after 4 frames
    };
    // The frame loop passes the scaled time (0 while the game is paused), the
    // real time, and fixed steps; a tween follows only its own clock.
    const Case cases[] = {
        {UpdateKind::Normal, 0, 0.125F, 0.125F, 0},
        {UpdateKind::Normal, 0.125F, 0.25F, 0, 5},
        {UpdateKind::Unscaled, 0, 0.125F, 0, 5},
        {UpdateKind::Fixed, 0.25F, 0.25F, 0.125F, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        x = 0;
        auto t = linear().setUpdate(c.kind);
        for (int i = 0; i < 4; ++i) {
            clock.tweens.update(UpdateKind::Fixed, c.fixed);
            clock.tweens.update(UpdateKind::Normal, c.scaled);
            clock.tweens.update(UpdateKind::Unscaled, c.unscaled);
        }
        EXPECT_FLOAT_EQ(x, c.x);
        // The tween is only half way or less, and would go on writing x during the next case.
        t.kill();
    }
}

TEST_F(TweenTest, DelayedCallOnGameOrRealTime) {
    clock.tweens.delayedCall(1, note("game"));
    // The last argument puts the call on the unscaled clock, so its 1 s passes in 8 real frames
    // while the game stands still.
    clock.tweens.delayedCall(1, note("real"), true);
    for (int i = 0; i < 8; ++i) {
        clock.tweens.update(UpdateKind::Normal, 0); // paused game
        clock.tweens.update(UpdateKind::Unscaled, frame);
    }
    EXPECT_THAT(log, ElementsAre("real"));
    clock.run(1);
    EXPECT_THAT(log, ElementsAre("real", "game"));
}

TEST_F(TweenTest, TimeScaleSpeedsOneTween) {
    auto t = linear().setTimeScale(2);
    clock.run(0.25);
    EXPECT_FLOAT_EQ(x, 5);
    // A scale of 0 holds the tween where it is, with no jump in x.
    t.setTimeScale(0);
    clock.run(1);
    EXPECT_FLOAT_EQ(x, 5);
}

TEST_F(TweenTest, EndedOwnerKillsWithoutCallbacks) {
    struct Case {
        const char* name;
        int ownerOn; // 0: the tween alone, 1: a sequence, 2: a tween inside a sequence
    };
    for (const Case c : {Case{"tween", 0}, Case{"sequence", 1}, Case{"step", 2}}) {
        SCOPED_TRACE(c.name);
        x = 0;
        log.clear();
        Life owner;
        auto t = linear().onUpdate(note("update")).onKill(note("kill")).onComplete(note("complete"));
        // Stays an empty handle in the first case, so isActive() on it is false from the start.
        SequenceRef seq;
        if (c.ownerOn == 0) {
            t.setOwner(owner.watch());
        } else {
            seq = clock.tweens.sequence().append(t).appendCallback(note("call")).onKill(note("seq kill"));
            if (c.ownerOn == 1) {
                seq.setOwner(owner.watch());
            } else {
                // When the owner of one step ends, the whole sequence goes with it, including the
                // callback still to come.
                t.setOwner(owner.watch());
            }
        }
        clock.run(0.5);
        // Drops the entries of the first half second, so the log can only show what ran after the
        // owner ended.
        log.clear();
        owner.end();
        clock.run(1);
        EXPECT_FLOAT_EQ(x, 5); // untouched since
        EXPECT_TRUE(log.empty());
        EXPECT_FALSE(t.isActive());
        EXPECT_FALSE(seq.isActive());
        EXPECT_EQ(clock.tweens.size(), 0U);
    }
}

TEST_F(TweenTest, HandlesOutliveTheirTweensAndTheManager) {
    TweenRef kept;
    {
        // The manager ends with this block while kept lives on, and the handle must then report
        // that it is inactive.
        TweenManager m;
        kept = m.delayedCall(1, [] {});
        EXPECT_TRUE(kept.isActive());
        TweenRef copy = kept;
        EXPECT_TRUE(copy == kept);
        // Equality asks whether two handles mean the same tween: a second call with the same delay
        // is a different one.
        EXPECT_FALSE(copy == m.delayedCall(1, [] {}));
    }
    EXPECT_FALSE(kept.isActive());
    kept.kill(true); // harmless on an empty handle
    kept.setEase(Ease::Linear).setLoops(3);
    EXPECT_DOUBLE_EQ(kept.elapsed(), 0);
}

TEST_F(TweenTest, EveryKindOfValueMovesFromItsStart) {
    glm::vec2 size{2, 4};
    glm::vec4 colour{1, 1, 1, 0};
    glm::vec3 point{0};
    clock.tweens.to([&] { return size; }, [&](const glm::vec2& v) { size = v; }, glm::vec2(4, 0), 1)
        .setEase(Ease::Linear);
    clock.tweens.to([&] { return colour; }, [&](const glm::vec4& v) { colour = v; }, glm::vec4(0, 0, 1, 1), 1)
        .setEase(Ease::Linear);
    // fromTo takes no getter: it starts at the given (1, 1, 1), not at the 0 that point holds.
    clock.tweens.fromTo([&](const glm::vec3& v) { point = v; }, glm::vec3(1), glm::vec3(3, 1, -1), 1)
        .setEase(Ease::Linear);
    clock.run(0.25);
    // Exact comparison works because a quarter of each whole-number distance here is a binary
    // fraction.
    EXPECT_EQ(size, glm::vec2(2.5F, 3));
    EXPECT_EQ(colour, glm::vec4(0.75F, 0.75F, 1, 0.25F));
    EXPECT_EQ(point, glm::vec3(1.5F, 1, 0.5F));
}

TEST_F(TweenTest, SnappingRoundsTheValues) {
    std::vector<float> seen;
    clock.tweens.fromTo([&](float v) { seen.push_back(v); }, 0.0F, 3.0F, 1)
        .setEase(Ease::Linear)
        .setSnapping();
    clock.run(1, UpdateKind::Normal, 0.25F);
    // The values before rounding are 0.75, 1.5, 2.25 and 3, one for each 0.25 s frame.
    EXPECT_THAT(seen, ElementsAre(1, 2, 2, 3));
}

} // namespace
} // namespace kerb::engine
