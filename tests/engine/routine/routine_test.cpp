/*
 * Runs coroutine routines on a RoutineRunner inside a world and checks when they resume, stop and
 * are freed. A routine runs up to its first wait inside start(), and later passes happen while
 * world.frame() runs, so a test starts routines, steps frames and compares what they logged. A
 * routine belongs to a component and ends when that owner is switched off.
 */
#include "engine/routine/routine_runner.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kerb::engine;

namespace {

// Members are initialised in the order declared: the runner and the object come from the world,
// and the owner from the object, so they must stay in this order.
struct Fixture : ::testing::Test {
    World world;
    RoutineRunner& runner = world.addSystem<RoutineRunner>(world);
    Object& obj = world.createObject("owner");
    struct Owner : Component {};
    Owner& owner = obj.add<Owner>();
    std::vector<std::string> log;
    void frames(int n, float dt = 1.0F / 60) {
        for (int i = 0; i < n; ++i)
            world.frame(dt);
    }
};

// The wait and the text are taken by value, so they live in the coroutine's own frame across the
// suspension. The log is a reference and must outlive the routine.
Routine waitThenLog(std::vector<std::string>& log, Wait w, std::string what) {
    log.push_back("begin");
    co_await std::move(w);
    log.push_back(std::move(what));
}

Routine child(std::vector<std::string>& log) {
    log.push_back("child.begin");
    co_await nextFrame();
    log.push_back("child.end");
}

// Awaiting a child runs it at once, up to its first wait. The parent goes on in the same frame in
// which the child ends.
Routine parentRoutine(std::vector<std::string>& log) {
    co_await child(log);
    log.push_back("parent.after");
}

} // namespace

TEST_F(Fixture, FirstPassRunsInsideStartAndFrameWaitsResumeLater) {
    runner.start(owner, waitThenLog(log, nextFrame(), "next"));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    frames(1);
    EXPECT_EQ(log.back(), "next");
    EXPECT_EQ(runner.count(), 0U);
}

TEST_F(Fixture, GameSecondsStandStillAtTimeScaleZeroButRealTimeGoesOn) {
    std::vector<std::string> real;
    runner.start(owner, waitThenLog(log, seconds(2), "game"));
    runner.start(owner, waitThenLog(real, realtime(2), "real"));
    world.time().timeScale = 0;
    // 150 frames of 1/60 s make 2.5 s, past the 2 s real-time wait, while scaled time has not
    // moved.
    frames(150);
    EXPECT_EQ(log.back(), "begin");
    EXPECT_EQ(real.back(), "real");
    world.time().timeScale = 1;
    // 120 frames make 2 s; one more covers rounding in the sum.
    frames(121);
    EXPECT_EQ(log.back(), "game");
}

TEST_F(Fixture, SwitchingTheOwnerOffEndsTheRoutineForGood) {
    runner.start(owner, waitThenLog(log, seconds(0.5), "fired"));
    obj.setActive(false);
    obj.setActive(true);
    // One second is twice the wait, so a routine that had merely been paused would have fired.
    frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(runner.count(), 0U);
}

TEST_F(Fixture, NestedRoutinesRunInOrder) {
    runner.start(owner, parentRoutine(log));
    EXPECT_EQ(log, (std::vector<std::string>{"child.begin"}));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"child.begin", "child.end", "parent.after"}));
}

TEST_F(Fixture, StopAndDestroyFromInsideARoutineAreSafe) {
    RoutineHandle h;
    // The body reaches its captures through this lambda object, so the lambda needs a name and
    // must live as long as the routine can run.
    auto selfStop = [&]() -> Routine {
        // This wait lets start() return and fill in the handle before it is used below.
        co_await nextFrame();
        h.stop();
        obj.destroy();
        log.push_back("still running until it yields");
        co_await nextFrame();
        log.push_back("never");
    };
    h = runner.start(owner, selfStop());
    EXPECT_TRUE(h.running());
    frames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"still running until it yields"}));
    EXPECT_FALSE(h.running());
}

TEST_F(Fixture, EndOfFrameAndFixedStepWaits) {
    std::vector<std::string> fixed;
    runner.start(owner, waitThenLog(log, endOfFrame(), "eof"));
    runner.start(owner, waitThenLog(fixed, fixedStep(), "fixed"));
    EXPECT_EQ(log.back(), "begin");
    world.frame(1.0F / 60);
    EXPECT_EQ(log.back(), "eof");
    EXPECT_EQ(fixed.back(), "fixed");
}

TEST(RoutineRunnerLifetime, RoutinesRunningAtTheEndAreFreed) {
    // Leak checkers see any frame left behind; the flag shows the frame's locals went.
    struct Flag {
        bool* gone;
        ~Flag() { *gone = true; }
    };
    bool gone = false;
    {
        World world;
        auto& runner = world.addSystem<RoutineRunner>(world);
        struct Owner : Component {};
        auto& owner = world.createObject("o").add<Owner>();
        // The pointer is a parameter and not a capture, so it is copied into the coroutine's
        // frame. The loop has no end, so the flag can be set only when that frame is destroyed,
        // which the world's end must bring about.
        auto endless = [](bool* g) -> Routine {
            Flag f{g};
            while (true)
                co_await nextFrame();
        };
        runner.start(owner, endless(&gone));
        world.frame(1.0F / 60);
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);
}
