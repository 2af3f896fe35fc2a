/*
 * Checks the engine's delayed, repeated and every-frame callbacks by starting them on a component
 * and stepping a simulated world by hand. A test sets the world's clock, starts an operation,
 * advances whole frames and then compares a run counter or a call log with what that many frames
 * should give. The count of live routines shows whether an operation has ended or still waits.
 * Clock settings must be in place before the operation starts, and most steps are 0.25 s, which
 * floats hold exactly, so times can be compared for equality.
 */
#include "fixture.hpp"
#include "framework/component_extensions.hpp"

#include <fmt/format.h>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kerb;
namespace CE = Vandrel::ComponentExtensions;

namespace {

struct Owner : engine::Component {};

// The owner is built from `obj`, so `obj` has to stay declared before it.
struct TimingTest : test::FrameworkTest {
    engine::Object& obj = object("owner");
    Owner& owner = obj.add<Owner>();
    int runs = 0;
    // Every closure made here adds to the same `runs`, so a test that goes through several rows
    // must zero it before each one.
    CE::Action count() {
        return [this] { ++runs; };
    }
    // Frames (of `dt`) until `runs` reaches 1, at most `limit`.
    int framesUntilRun(int limit, float dt = frameTime) {
        // Expects `runs` to be 0 on entry. The check follows the frame, so an action that runs
        // during the third frame gives 3; one that had already run inside the starting call would
        // give 1.
        for (int i = 1; i <= limit; ++i) {
            world.frame(dt);
            if (runs > 0) return i;
        }
        return -1;
    }
};

// Each row starts an operation on the owner; `now` is whether its callback ran
// inside the call, `started` whether a routine was left running.
struct StartCase {
    const char* name;
    std::function<engine::RoutineHandle(engine::Component&, CE::Action)> start;
    bool now;
    bool started;
};

} // namespace

TEST_F(TimingTest, ChecksBeforeStartingRunNowOrStartNothing) {
    // Zero and negative waits run the action inside the call, while a missing action, zero repeats
    // or a zero repeat interval start nothing at all. A timed form with only a finish still has to
    // wait, so it does leave a routine.
    const std::vector<StartCase> cases{
        {"after 1 frame", [](auto& c, auto a) { return CE::DoAfterFrames(c, 1, a); }, false, true},
        {"after 0 frames", [](auto& c, auto a) { return CE::DoAfterFrames(c, 0, a); }, true, false},
        {"after -3 frames", [](auto& c, auto a) { return CE::DoAfterFrames(c, -3, a); }, true, false},
        {"after 0 s", [](auto& c, auto a) { return CE::DoAfterSeconds(c, 0, a); }, true, false},
        {"after 0 s real", [](auto& c, auto a) { return CE::DoAfterSecondsRealtime(c, 0, a); }, true, false},
        {"after 1 s, no action", [](auto& c, auto) { return CE::DoAfterSeconds(c, 1, {}); }, false, false},
        {"next frame, no action", [](auto& c, auto) { return CE::DoOnNextFrame(c, {}); }, false, false},
        {"every update for 0 s",
         [](auto& c, auto a) {
             // With no time to fill, only the finish may run; a single update call would fail the
             // test.
             return CE::DoOnEveryUpdate(
                 c, 0, [](float) { FAIL(); }, a);
         },
         true, false},
        {"every end of frame for -1 s",
         [](auto& c, auto a) {
             return CE::DoOnEveryEndOfFrame(
                 c, -1, [](float) { FAIL(); }, a);
         },
         true, false},
        {"every update for 1 s, no update: the finish alone",
         [](auto& c, auto a) { return CE::DoOnEveryUpdate(c, 1, {}, a); }, false, true},
        {"repeatedly 0 times",
         [](auto& c, auto a) { return CE::DoRepeatedly(c, 1, false, 0, [a](int) { a(); }); }, false, false},
        {"repeatedly every 0 s", [](auto& c, auto a) { return CE::DoRepeatedly(c, 0, [a](int) { a(); }); },
         false, false},
        {"repeatedly once at once",
         [](auto& c, auto a) { return CE::DoRepeatedly(c, 1, true, 1, [a](int) { a(); }); }, true, false},
        {"cycles of 0 s",
         [](auto& c, auto) { return CE::DoRepeatedlyOnUpdateInSeconds(c, 0, [](int, float) {}); }, false,
         false},
    };
    // No frame is stepped in this loop, so routines left waiting by earlier rows cannot add to a
    // later row's count.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runs = 0;
        const engine::RoutineHandle h = c.start(owner, count());
        EXPECT_EQ(runs, c.now ? 1 : 0);
        EXPECT_EQ(h.running(), c.started);
    }
}

TEST_F(TimingTest, DelayedActionsRunOnTheirClock) {
    struct Case {
        const char* name;
        std::function<void(engine::Component&, CE::Action)> start;
        float timeScale;
        int frames; // until the action runs at 0.25 s a frame; -1: not within 40
    };
    // At 0.25 s a frame, 2 s take 8 frames. The end of frame 8 still belongs to frame 8, but the
    // physics form needs a step after the wait is over, which comes in frame 9. Frame counts and
    // real time go on at time scale 0; game time does not.
    const std::vector<Case> cases{
        {"next frame", [](auto& c, auto a) { CE::DoOnNextFrame(c, a); }, 1, 1},
        {"end of frame", [](auto& c, auto a) { CE::DoOnEndOfFrame(c, a); }, 1, 1},
        {"next physics step", [](auto& c, auto a) { CE::DoOnNextPhysicsStep(c, a); }, 1, 1},
        {"after 3 frames", [](auto& c, auto a) { CE::DoAfterFrames(c, 3, a); }, 1, 3},
        {"after 3 frames, paused", [](auto& c, auto a) { CE::DoAfterFrames(c, 3, a); }, 0, 3},
        {"after 2 s", [](auto& c, auto a) { CE::DoAfterSeconds(c, 2, a); }, 1, 8},
        {"after 2 s, paused", [](auto& c, auto a) { CE::DoAfterSeconds(c, 2, a); }, 0, -1},
        {"after 2 s real, paused", [](auto& c, auto a) { CE::DoAfterSecondsRealtime(c, 2, a); }, 0, 8},
        {"after 2 s then end of frame", [](auto& c, auto a) { CE::DoAfterSecondsOnEndOfFrame(c, 2, a); }, 1,
         8},
        {"after 2 s then physics step", [](auto& c, auto a) { CE::DoAfterSecondsOnPhysicsStep(c, 2, a); }, 1,
         9},
        {"after 2 s then physics step, paused",
         [](auto& c, auto a) { CE::DoAfterSecondsOnPhysicsStep(c, 2, a); }, 0, -1},
    };
    // One physics step per frame at normal speed, so steps and frames can be counted alike.
    world.time().fixedDeltaTime = 0.25F;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        runs = 0;
        world.time().timeScale = c.timeScale;
        c.start(owner, count());
        // 40 frames are 10 s, five times the longest wait, so -1 means the action is stuck and not
        // merely late.
        EXPECT_EQ(framesUntilRun(40, 0.25F), c.frames);
        // An action that ran leaves no routine behind; one that never ran is still waiting as the
        // only one.
        EXPECT_EQ(routines.count(), c.frames < 0 ? 1U : 0U);
        obj.setActive(false); // ends what is left
        // The next row needs an active owner, since an inactive one starts nothing.
        obj.setActive(true);
    }
}

TEST_F(TimingTest, APausedGameDelayFiresOnceTheTimeScaleIsRaised) {
    world.time().timeScale = 0;
    CE::DoAfterSeconds(owner, 2, count());
    frames(300);
    EXPECT_EQ(runs, 0);
    world.time().timeScale = 1;
    // The 300 paused frames count for nothing: the full 2 s still have to pass after the time
    // scale is raised.
    frames(121);
    EXPECT_EQ(runs, 1);
}

TEST_F(TimingTest, RepeatedlyCountsItsRunsAndEndsAfterTimes) {
    std::vector<std::pair<int, double>> log;
    auto record = [&](int n) { log.emplace_back(n, world.time().time); };
    // The run made at once counts as the first of the three.
    CE::DoRepeatedly(owner, 1, true, 3, record);
    EXPECT_EQ(log, (std::vector<std::pair<int, double>>{{1, 0.0}}));
    // 12 frames reach 3.0 s, where a fourth run would fall if the limit did not hold.
    frames(12, 0.25F);
    EXPECT_EQ(log, (std::vector<std::pair<int, double>>{{1, 0.0}, {2, 1.0}, {3, 2.0}}));
    EXPECT_EQ(routines.count(), 0U);

    log.clear();
    const double t0 = world.time().time;
    // Without the run at once, the first comes after a full interval, and the numbering starts at
    // 1 again.
    engine::RoutineHandle endless = CE::DoRepeatedly(owner, 0.5F, false, record);
    EXPECT_TRUE(log.empty());
    frames(4, 0.25F);
    EXPECT_EQ(log, (std::vector<std::pair<int, double>>{{1, t0 + 0.5}, {2, t0 + 1.0}}));
    endless.stop();
    // Another 2 s would bring four more runs had the stop not worked.
    frames(8, 0.25F);
    EXPECT_EQ(log.size(), 2U);
}

TEST_F(TimingTest, TimedEveryFrameFormsUpdateUpToTheEndAndFinishOnTheNextPass) {
    using Calls = std::vector<std::string>;
    struct Case {
        const char* name;
        std::function<void(engine::Component&, CE::ElapsedAction, CE::Action)> start;
        Calls expected; // the calls after each of three frames; "|" ends a frame
    };
    // Only the update form also calls inside the starting call, with time 0. Each form reports the
    // end time, 0.5, in frame 2 and finishes in frame 3, not in the same pass.
    const std::vector<Case> cases{
        {"every update",
         [](auto& c, auto u, auto f) { CE::DoOnEveryUpdate(c, 0.5F, u, f); },
         {"0", "|", "0.25", "|", "0.5", "|", "finish", "|"}},
        {"every end of frame",
         [](auto& c, auto u, auto f) { CE::DoOnEveryEndOfFrame(c, 0.5F, u, f); },
         {"|", "0.25", "|", "0.5", "|", "finish", "|"}},
        {"every physics step",
         [](auto& c, auto u, auto f) { CE::DoOnEveryPhysicsStep(c, 0.5F, u, f); },
         {"|", "0.25", "|", "0.5", "|", "finish", "|"}},
    };
    world.time().fixedDeltaTime = 0.25F;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Calls calls;
        c.start(
            owner, [&](float t) { calls.push_back(fmt::format("{}", t)); },
            [&] { calls.emplace_back("finish"); });
        // Closes the starting call itself, so a row has four bars for three frames.
        calls.emplace_back("|");
        for (int i = 0; i < 3; ++i) {
            world.frame(0.25F);
            calls.emplace_back("|");
        }
        EXPECT_EQ(calls, c.expected);
        EXPECT_EQ(routines.count(), 0U);
    }
}

TEST_F(TimingTest, UntimedEveryFrameFormsReportTheTimeSinceTheCall) {
    world.time().fixedDeltaTime = 0.25F;
    std::vector<float> updates, ends, steps;
    CE::DoOnEveryUpdate(owner, [&](float t) { updates.push_back(t); });
    CE::DoOnEveryEndOfFrame(owner, [&](float t) { ends.push_back(t); });
    CE::DoOnEveryPhysicsStep(owner, [&](float t) { steps.push_back(t); });
    frames(2, 0.25F);
    // One entry from the call and one from each of the two frames; the other two forms have no
    // entry from the call.
    EXPECT_EQ(updates, (std::vector<float>{0, 0.25F, 0.5F}));
    EXPECT_EQ(ends, (std::vector<float>{0.25F, 0.5F}));
    EXPECT_EQ(steps, (std::vector<float>{0.25F, 0.5F}));
    world.time().timeScale = 0;
    frames(2, 0.25F);
    EXPECT_EQ(updates.back(), 0.5F); // game time stood still
    EXPECT_EQ(steps.size(), 2U);     // and no fixed step ran
}

TEST_F(TimingTest, CyclesRestartAfterEachEndAndALongFrameEndsOnlyOne) {
    // Lifts the limit on a frame's length above the 2 s frame used below.
    world.time().maximumDeltaTime = 10;
    std::vector<std::string> calls;
    CE::DoRepeatedlyOnUpdateInSeconds(
        owner, 0.5F, [&](int cycle, float t) { calls.push_back(fmt::format("{}:{}", cycle, t)); },
        [&](int cycle) { calls.push_back(fmt::format("end {}", cycle)); });
    frames(3, 0.25F);
    world.frame(2.0F);
    // Updates number cycles from 0, ends count finished cycles from 1. The third frame ends cycle
    // 0 and opens cycle 1 at time 0. The 2 s frame would cover four cycles of 0.5 s, yet it gives
    // one end and one restart, and the excess time is dropped.
    EXPECT_EQ(calls, (std::vector<std::string>{"0:0", "0:0.25", "0:0.5", "end 1", "1:0", "end 2", "2:0"}));
}

TEST_F(TimingTest, SwitchingTheOwnerOffBeforeTheWaitEndsDropsTheAction) {
    CE::DoAfterSeconds(owner, 0.5F, count());
    CE::DoAfterFrames(owner, 2, count());
    // One frame is short of both waits, so both actions are still pending when the owner goes
    // inactive.
    frames(1);
    obj.setActive(false);
    frames(60);
    obj.setActive(true);
    // Switching the owner on again must not revive the dropped waits.
    frames(60);
    EXPECT_EQ(runs, 0);
    // An inactive owner starts nothing at all.
    obj.setActive(false);
    EXPECT_FALSE(CE::DoOnNextFrame(owner, count()).running());
}

TEST_F(TimingTest, DestroyingTheOwnerOrLoadingASceneFromACallbackIsClean) {
    world.registerScene("first", {});
    world.registerScene(
        "next", {.prepare = {}, .build = [](engine::World& w, engine::Scene&) { w.createObject("fresh"); }});
    world.loadScene("first");
    // Lets the first scene load before the objects below are made.
    frames(1);
    engine::Object& doomed = object("doomed");
    auto& doomedOwner = doomed.add<Owner>();
    CE::DoRepeatedly(doomedOwner, 0.25F, true, [&](int n) {
        ++runs;
        // Destroys the owner from inside its own repeat, which must end the repetition at run 2.
        if (n == 2) doomed.destroy();
    });
    auto& loader = object("loader").add<Owner>();
    CE::DoAfterFrames(loader, 3, [&] { world.loadScene("next"); });
    CE::DoOnEveryUpdate(loader, [&](float) { ++runs; });
    // Goes on well past the load in frame 3, so a routine that outlived its owner would raise the
    // total.
    frames(8, 0.25F);
    // Two repeats; updates on the call and in three frames: the load waits for the end of the third.
    EXPECT_EQ(runs, 2 + 4);
    EXPECT_EQ(routines.count(), 0U);
    EXPECT_NE(world.findObject("fresh"), nullptr);
    EXPECT_EQ(world.findObject("loader"), nullptr);
}
