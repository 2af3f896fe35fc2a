/*
 * Plays steps on a sequence's timeline through a TweenClock and checks both the values written and
 * the order of callbacks. A Target supplies getters, setters and note() callbacks that refer back
 * to itself, so one log records the steps and the sequence together. moveWaitScale() builds the
 * 2.5 s sequence that several tests share. A tween has to join its sequence before it starts to
 * play, since one already playing is not taken in.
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

// A target with a position, a scale and a log of what happened to it.
struct Target {
    float x = 0;
    float scale = 1;
    std::vector<std::string> log;

    Getter<float> getX() {
        // The closures here and below hold a pointer to this Target, so it must stay where it is
        // while tweens use it.
        return [this] { return x; };
    }
    Setter<float> setX() {
        return [this](float v) { x = v; };
    }
    Getter<float> getScale() {
        return [this] { return scale; };
    }
    Setter<float> setScale() {
        return [this](float v) { scale = v; };
    }
    Callback note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

class SequenceTest : public ::testing::Test {
  protected:
    // Move to 10 in 1 s, wait 0.5 s, scale to 2 in 1 s, all linear.
    SequenceRef moveWaitScale(Target& t) {
        auto move =
            clock.tweens.to(t.getX(), t.setX(), 10.0F, 1).setEase(Ease::Linear).onComplete(t.note("moved"));
        auto grow = clock.tweens.to(t.getScale(), t.setScale(), 2.0F, 1)
                        .setEase(Ease::Linear)
                        .onStart(t.note("grow"))
                        .onComplete(t.note("grown"));
        // Both tweens join before an update runs, so neither starts on its own.
        return clock.tweens.sequence()
            .append(move)
            .appendInterval(0.5F)
            .append(grow)
            .onComplete(t.note("done"))
            .onKill(t.note("killed"));
    }

    TweenClock clock;
};

TEST_F(SequenceTest, StepsPlayOneAfterAnother) {
    Target t;
    const SequenceRef seq = moveWaitScale(t);
    clock.run(0.5);
    EXPECT_FLOAT_EQ(t.x, 5);
    EXPECT_FLOAT_EQ(t.scale, 1);
    clock.run(0.75); // 1.25 s: moved, pausing
    EXPECT_FLOAT_EQ(t.x, 10);
    EXPECT_FLOAT_EQ(t.scale, 1);
    EXPECT_THAT(t.log, ElementsAre("moved"));
    clock.run(0.75); // 2 s: half way through the scale
    EXPECT_FLOAT_EQ(t.scale, 1.5F);
    EXPECT_TRUE(seq.isPlaying());
    clock.run(0.5);
    EXPECT_FLOAT_EQ(t.scale, 2);
    // Reaching the end also kills the sequence, so "killed" follows "done", and its steps leave
    // the manager with it.
    EXPECT_THAT(t.log, ElementsAre("moved", "grow", "grown", "done", "killed"));
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(clock.tweens.size(), 0U);
}

TEST_F(SequenceTest, OneLargeStepRunsEveryCallbackInOrder) {
    Target t;
    moveWaitScale(t);
    // One 10 s update covers the whole 2.5 s. The steps in between must still play in time order,
    // not just be set to their end.
    clock.tweens.update(UpdateKind::Normal, 10);
    EXPECT_FLOAT_EQ(t.x, 10);
    EXPECT_FLOAT_EQ(t.scale, 2);
    EXPECT_THAT(t.log, ElementsAre("moved", "grow", "grown", "done", "killed"));
}

TEST_F(SequenceTest, TwoSequencesRunAtTheSameTime) {
    Target a;
    Target b;
    moveWaitScale(a);
    clock.run(0.5);
    moveWaitScale(b); // starts on the next update
    clock.run(0.5);
    EXPECT_FLOAT_EQ(a.x, 10);
    EXPECT_FLOAT_EQ(b.x, 5);
    // After 3 s in all, b, which began at 0.5 s, has just reached its end.
    clock.run(2);
    EXPECT_FLOAT_EQ(a.scale, 2);
    EXPECT_FLOAT_EQ(b.scale, 2);
}

TEST_F(SequenceTest, StartsOnTheNextUpdateWithoutBeingClosed) {
    Target t;
    auto seq = clock.tweens.sequence();
    seq.append(clock.tweens.to(t.getX(), t.setX(), 8.0F, 1).setEase(Ease::Linear));
    EXPECT_FLOAT_EQ(t.x, 0);
    clock.run(0.25);
    EXPECT_FLOAT_EQ(t.x, 2);
    // A step added while it plays joins the end of the timeline.
    seq.appendCallback(t.note("later"));
    // Reaches 1.25 s, past the callback, which sits at 1 s where the move ends.
    clock.run(1);
    EXPECT_THAT(t.log, ElementsAre("later"));
}

TEST_F(SequenceTest, KillWithAndWithoutCompletion) {
    struct Case {
        bool complete;
        float x;
        float scale;
        std::vector<std::string> log;
    };
    // Without completion the values stay as they were at 0.5 s; with it, the remaining steps and
    // their callbacks run first, then "done" and "killed".
    const Case cases[] = {
        {false, 5, 1, {"killed"}},
        {true, 10, 2, {"moved", "grow", "grown", "done", "killed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        Target t;
        const SequenceRef seq = moveWaitScale(t);
        clock.run(0.5);
        seq.kill(c.complete);
        EXPECT_FALSE(seq.isActive());
        // The extra time would show a step that was still playing.
        clock.run(3);
        EXPECT_FLOAT_EQ(t.x, c.x);
        EXPECT_FLOAT_EQ(t.scale, c.scale);
        EXPECT_EQ(t.log, c.log);
        EXPECT_EQ(clock.tweens.size(), 0U);
    }
}

TEST_F(SequenceTest, KilledFromItsOwnCallback) {
    Target t;
    // The callback reaches the sequence through this variable by reference, so it has to live
    // until the run is over.
    SequenceRef seq = clock.tweens.sequence();
    seq.append(clock.tweens.to(t.getX(), t.setX(), 10.0F, 1))
        .appendCallback([&] { seq.kill(); })
        .append(clock.tweens.to(t.getScale(), t.setScale(), 3.0F, 1))
        .onComplete(t.note("done"))
        .onKill(t.note("killed"));
    // Longer than the whole 2 s timeline, so a scale still at 1 shows that the steps after the
    // kill are dropped.
    clock.run(3);
    EXPECT_FLOAT_EQ(t.x, 10);
    EXPECT_FLOAT_EQ(t.scale, 1);
    EXPECT_THAT(t.log, ElementsAre("killed"));
}

TEST_F(SequenceTest, CompletedFromItsOwnCallbackFinishesOnce) {
    Target t;
    SequenceRef seq = clock.tweens.sequence();
    // complete() is called while update() is in the middle of the timeline. It takes the move to
    // its end, and the update that then goes on must not finish the sequence a second time.
    seq.appendCallback([&] { seq.complete(); })
        .append(clock.tweens.to(t.getX(), t.setX(), 10.0F, 1))
        .onComplete(t.note("done"))
        .onKill(t.note("killed"));
    clock.tweens.update(UpdateKind::Normal, frame);
    EXPECT_FLOAT_EQ(t.x, 10);
    EXPECT_THAT(t.log, ElementsAre("done", "killed"));
}

TEST_F(SequenceTest, YoyoAndRestartLoops) {
    struct Case {
        LoopType type;
        std::vector<float> xs; // at 0.25 s, then every 0.5 s, and at the end of the three loops
        int starts;            // of the callback at the sequence's start
        int ends;              // of the callback at its end
    };
    // Yoyo runs the start callback at 0 and 2 s and the end callback at 1 and 3 s, so a turn
    // counts once, not once per direction. Incremental adds 10 per loop, which puts 1.25 s at
    // 12.5.
    const Case cases[] = {
        {LoopType::Restart, {2.5F, 7.5F, 2.5F, 7.5F, 2.5F, 7.5F, 10}, 3, 3},
        {LoopType::Yoyo, {2.5F, 7.5F, 7.5F, 2.5F, 2.5F, 7.5F, 10}, 2, 2},
        {LoopType::Incremental, {2.5F, 7.5F, 12.5F, 17.5F, 22.5F, 27.5F, 30}, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Target t;
        int starts = 0;
        int ends = 0;
        clock.tweens.sequence()
            .appendCallback([&] { ++starts; })
            .append(clock.tweens.to(t.getX(), t.setX(), 10.0F, 1).setEase(Ease::Linear))
            .appendCallback([&] { ++ends; })
            .setLoops(3, c.type);
        std::vector<float> xs;
        // The samples fall at 0.25, 0.75 and so on to 2.75 s, clear of the loop boundaries.
        clock.run(0.25);
        xs.push_back(t.x);
        for (int i = 0; i < 5; ++i) {
            clock.run(0.5);
            xs.push_back(t.x);
        }
        clock.run(0.25);
        xs.push_back(t.x);
        EXPECT_EQ(xs, c.xs);
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(ends, c.ends);
        EXPECT_EQ(clock.tweens.size(), 0U);
    }
}

TEST_F(SequenceTest, InsertedTweenPlaysAlongside) {
    Target t;
    clock.tweens.sequence()
        .append(clock.tweens.to(t.getX(), t.setX(), 10.0F, 2).setEase(Ease::Linear))
        .insert(0.5F, clock.tweens.to(t.getScale(), t.setScale(), 2.0F, 1).setEase(Ease::Linear));
    // At 1 s the move is half through its 2 s, and the scale, begun at 0.5 s, half through its 1
    // s.
    clock.run(1);
    EXPECT_FLOAT_EQ(t.x, 5);
    EXPECT_FLOAT_EQ(t.scale, 1.5F);
}

TEST_F(SequenceTest, ATweenThatAlreadyPlaysCannotJoin) {
    Target t;
    auto alone = clock.tweens.to(t.getX(), t.setX(), 10.0F, 1).setEase(Ease::Linear);
    clock.run(0.5);
    // The append has no effect on the playing tween, while the interval after it is still added
    // and keeps the sequence active.
    auto seq = clock.tweens.sequence().append(alone).appendInterval(5);
    clock.run(0.5);
    EXPECT_FALSE(alone.isActive()); // it finished on its own
    EXPECT_TRUE(seq.isActive());
    EXPECT_FLOAT_EQ(t.x, 10);
}

TEST_F(SequenceTest, PauseAndPlay) {
    Target t;
    auto seq = moveWaitScale(t);
    clock.run(0.5);
    seq.pause();
    EXPECT_FALSE(seq.isPlaying());
    clock.run(5);
    EXPECT_FLOAT_EQ(t.x, 5);
    seq.play();
    // Play resumes at 0.5 s, as the 5 s paused do not count: 0.75 s of play gives 7.5.
    clock.run(0.25);
    EXPECT_FLOAT_EQ(t.x, 7.5F);
}

TEST_F(SequenceTest, TimeScaleAndUnscaledReachTheSteps) {
    Target t;
    auto seq = moveWaitScale(t);
    seq.setTimeScale(2).setUnscaled(true);
    // 0.25 s at double speed is 0.5 s of the timeline, half the move.
    clock.run(0.25, UpdateKind::Unscaled);
    EXPECT_FLOAT_EQ(t.x, 5);
    clock.run(1, UpdateKind::Normal); // the game clock does not drive it
    EXPECT_FLOAT_EQ(t.x, 5);
    EXPECT_FLOAT_EQ(seq.timeScale(), 2);
}

} // namespace
} // namespace kerb::engine
