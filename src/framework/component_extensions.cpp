/*
 * Runs callbacks later, repeatedly or on every pass of a frame phase, as coroutines started on a
 * component. The starters deal with degenerate input first (empty callback, no delay, zero count)
 * and return an empty handle when no routine is started; otherwise they move the callbacks into a
 * routine body and start that. The every-pass bodies share everyPass and timedPasses, which take
 * the wait and the clock as function pointers. The bodies check little themselves and rely on the
 * starters for it.
 */
#include "framework/component_extensions.hpp"

#include "engine/core/world.hpp"

#include <utility>

namespace Vandrel::ComponentExtensions {

namespace engine = kerb::engine;

namespace {

using Clock = double (*)(const engine::Time&);
using NextPass = engine::Wait (*)();

double gameTime(const engine::Time& t) {
    return t.time;
}
double fixedTime(const engine::Time& t) {
    return t.fixedTime;
}
double now(Clock clock) {
    // Looks the world up on each call, so a current world must exist whenever a pass runs.
    return clock(engine::World::current()->time());
}

RoutineHandle start(Component& self, Routine routine) {
    return engine::startRoutine(self, std::move(routine));
}

// One pass per `next()`: the first inside the call when `passNow`, otherwise
// after the first wait. Reports the time since the call on `clock`.
Routine everyPass(NextPass next, Clock clock, bool passNow, ElapsedAction update) {
    const double t0 = now(clock);
    if (!passNow) co_await next();
    for (;;) {
        // The subtraction is done in doubles and only the small result is narrowed: at 100000
        // seconds a float moves in steps of about 0.008.
        update(static_cast<float>(now(clock) - t0));
        co_await next();
    }
}

// As everyPass, for `duration` seconds: a pass exactly at the end still
// updates, the first pass after it finishes.
Routine timedPasses(NextPass next, Clock clock, bool passNow, float duration, ElapsedAction update,
                    Action finish) {
    const double end = now(clock) + duration;
    if (!passNow) co_await next();
    for (;;) {
        const double t = now(clock);
        // Started at 10 for 1 second, passes at 10, 10.4 and 10.8 update with 0, 0.4 and 0.8, and
        // the one at 11.2 only finishes. The full duration is reported only when a pass lands on
        // it, so an end value belongs in finish.
        if (t > end) {
            if (finish) finish();
            co_return;
        }
        update(static_cast<float>(duration - (end - t)));
        co_await next();
    }
}

} // namespace

// --- routine bodies ---------------------------------------------------------

Routine DoOnNextFrameRoutine(Action action) {
    // The action is a by-value parameter, so it lives in the coroutine frame across the wait; a
    // reference could dangle by then. It is called untested here: startFor turns empty ones away.
    co_await engine::nextFrame();
    action();
}

Routine DoOnEndOfFrameRoutine(Action action) {
    co_await engine::endOfFrame();
    action();
}

Routine DoOnNextPhysicsStepRoutine(Action action) {
    co_await engine::fixedStep();
    action();
}

Routine DoAfterFramesRoutine(int frames, Action action) {
    for (int i = 0; i < frames; ++i)
        co_await engine::nextFrame();
    action();
}

Routine DoAfterSecondsRoutine(float duration, Action action) {
    co_await engine::seconds(duration);
    action();
}

Routine DoAfterSecondsOnEndOfFrameRoutine(float duration, Action action) {
    co_await engine::seconds(duration);
    // The second wait lines the action up with a frame end, so it runs at the first one after the
    // delay, a little later than `duration`.
    co_await engine::endOfFrame();
    action();
}

Routine DoAfterSecondsOnPhysicsStepRoutine(float duration, Action action) {
    co_await engine::seconds(duration);
    co_await engine::fixedStep();
    action();
}

Routine DoAfterSecondsRealtimeRoutine(float duration, Action action) {
    co_await engine::realtime(duration);
    action();
}

Routine DoRepeatedlyRoutine(float interval, bool immediate, int times, CountAction action) {
    int counter = 0;
    if (immediate) {
        // The immediate call counts as one of `times`: 3 calls at interval 2 come at 0, 2 and 4
        // seconds, against 2, 4 and 6 without it. `times` must not be 0 here when immediate, as
        // the count would start past it; DoRepeatedly rejects 0.
        counter = 1;
        action(counter);
    }
    // A negative count never matches: the routine runs until it is stopped.
    while (counter != times) {
        co_await engine::seconds(interval);
        ++counter;
        action(counter);
    }
}

Routine DoOnEveryUpdateRoutine(ElapsedAction update) {
    // Not a coroutine itself, it hands on the one everyPass makes. The first update comes at once,
    // whereas the frame-end and physics forms wait first, so that their updates all fall in that
    // phase.
    return everyPass(engine::nextFrame, gameTime, true, std::move(update));
}
Routine DoOnEveryUpdateRoutine(float duration, ElapsedAction update, Action finish) {
    return timedPasses(engine::nextFrame, gameTime, true, duration, std::move(update), std::move(finish));
}
Routine DoOnEveryEndOfFrameRoutine(ElapsedAction update) {
    return everyPass(engine::endOfFrame, gameTime, false, std::move(update));
}
Routine DoOnEveryEndOfFrameRoutine(float duration, ElapsedAction update, Action finish) {
    return timedPasses(engine::endOfFrame, gameTime, false, duration, std::move(update), std::move(finish));
}
Routine DoOnEveryPhysicsStepRoutine(ElapsedAction update) {
    // Physics passes are timed on the fixed clock, so elapsed times follow the physics steps
    // rather than the frames.
    return everyPass(engine::fixedStep, fixedTime, false, std::move(update));
}
Routine DoOnEveryPhysicsStepRoutine(float duration, ElapsedAction update, Action finish) {
    return timedPasses(engine::fixedStep, fixedTime, false, duration, std::move(update), std::move(finish));
}

Routine DoRepeatedlyOnUpdateInSecondsRoutine(float duration, CycleAction update, CountAction finish) {
    int cycle = 0;
    double end = now(gameTime) + duration;
    for (;;) {
        const double t = now(gameTime);
        if (t > end) {
            // A new cycle starts now: the overshoot is dropped, and a long
            // frame ends one cycle only.
            ++cycle;
            // finish gets the number of cycles completed, from 1, and update the index of the
            // current one, from 0. Started at 0 with a duration of 1, a pass at 1.2 calls
            // finish(1), moves the end to 2.2 and then calls update(1, 0).
            if (finish) finish(cycle);
            end = now(gameTime) + duration;
        }
        update(cycle, static_cast<float>(duration - (end - now(gameTime))));
        co_await engine::nextFrame();
    }
}

// --- starters ---------------------------------------------------------------

namespace {

using UntimedBody = Routine (*)(ElapsedAction);
using TimedBody = Routine (*)(float, ElapsedAction, Action);

// No callback starts nothing.
template <class F, class Body> RoutineHandle startFor(Component& self, F callback, Body body) {
    if (!callback) return {};
    return start(self, body(std::move(callback)));
}

// The delayed forms: no action starts nothing, no delay runs it now.
template <class Body> RoutineHandle afterSeconds(Component& self, float duration, Action action, Body body) {
    if (!action) return {};
    if (duration <= 0) {
        // Runs before the caller has a handle; the empty handle then returned means there is
        // nothing left to stop.
        action();
        return {};
    }
    return start(self, body(duration, std::move(action)));
}

// The timed every-pass forms: no time finishes now, no update waits for the
// finish alone (through the matching delayed form).
template <class Delayed>
RoutineHandle timed(Component& self, float duration, ElapsedAction update, Action finish, TimedBody body,
                    Delayed delayed) {
    // Tested first, so a non-positive duration never calls update, not even once.
    if (duration <= 0) {
        if (finish) finish();
        return {};
    }
    if (!update) return delayed(self, duration, std::move(finish));
    return start(self, body(duration, std::move(update), std::move(finish)));
}

} // namespace

RoutineHandle DoOnNextFrame(Component& self, Action action) {
    return startFor(self, std::move(action), DoOnNextFrameRoutine);
}
RoutineHandle DoOnEndOfFrame(Component& self, Action action) {
    return startFor(self, std::move(action), DoOnEndOfFrameRoutine);
}
RoutineHandle DoOnNextPhysicsStep(Component& self, Action action) {
    return startFor(self, std::move(action), DoOnNextPhysicsStepRoutine);
}

RoutineHandle DoAfterFrames(Component& self, int frames, Action action) {
    if (!action) return {};
    if (frames <= 0) {
        action();
        return {};
    }
    return start(self, DoAfterFramesRoutine(frames, std::move(action)));
}

RoutineHandle DoAfterSeconds(Component& self, float seconds, Action action) {
    return afterSeconds(self, seconds, std::move(action), DoAfterSecondsRoutine);
}
RoutineHandle DoAfterSecondsOnEndOfFrame(Component& self, float seconds, Action action) {
    return afterSeconds(self, seconds, std::move(action), DoAfterSecondsOnEndOfFrameRoutine);
}
RoutineHandle DoAfterSecondsOnPhysicsStep(Component& self, float seconds, Action action) {
    return afterSeconds(self, seconds, std::move(action), DoAfterSecondsOnPhysicsStepRoutine);
}
RoutineHandle DoAfterSecondsRealtime(Component& self, float seconds, Action action) {
    return afterSeconds(self, seconds, std::move(action), DoAfterSecondsRealtimeRoutine);
}

RoutineHandle DoRepeatedly(Component& self, float interval, CountAction action) {
    return DoRepeatedly(self, interval, true, -1, std::move(action));
}
RoutineHandle DoRepeatedly(Component& self, float interval, bool immediate, CountAction action) {
    return DoRepeatedly(self, interval, immediate, -1, std::move(action));
}
RoutineHandle DoRepeatedly(Component& self, float interval, bool immediate, int times, CountAction action) {
    // Unlike the delayed forms, a non-positive interval starts nothing and skips even the
    // immediate call.
    if (times == 0 || interval <= 0 || !action) return {};
    return start(self, DoRepeatedlyRoutine(interval, immediate, times, std::move(action)));
}

RoutineHandle DoOnEveryUpdate(Component& self, ElapsedAction update) {
    // The routine name is overloaded and startFor deduces its body's type, so the cast has to pick
    // the overload; `timed` needs none, as its TimedBody parameter picks it.
    return startFor(self, std::move(update), static_cast<UntimedBody>(DoOnEveryUpdateRoutine));
}
RoutineHandle DoOnEveryEndOfFrame(Component& self, ElapsedAction update) {
    return startFor(self, std::move(update), static_cast<UntimedBody>(DoOnEveryEndOfFrameRoutine));
}
RoutineHandle DoOnEveryPhysicsStep(Component& self, ElapsedAction update) {
    return startFor(self, std::move(update), static_cast<UntimedBody>(DoOnEveryPhysicsStepRoutine));
}

RoutineHandle DoOnEveryUpdate(Component& self, float seconds, ElapsedAction update, Action finish) {
    return timed(self, seconds, std::move(update), std::move(finish), DoOnEveryUpdateRoutine, DoAfterSeconds);
}
RoutineHandle DoOnEveryEndOfFrame(Component& self, float seconds, ElapsedAction update, Action finish) {
    return timed(self, seconds, std::move(update), std::move(finish), DoOnEveryEndOfFrameRoutine,
                 DoAfterSecondsOnEndOfFrame);
}
RoutineHandle DoOnEveryPhysicsStep(Component& self, float seconds, ElapsedAction update, Action finish) {
    return timed(self, seconds, std::move(update), std::move(finish), DoOnEveryPhysicsStepRoutine,
                 DoAfterSecondsOnPhysicsStep);
}

RoutineHandle DoRepeatedlyOnUpdateInSeconds(Component& self, float seconds, CycleAction update,
                                            CountAction finish) {
    // Unlike the timed forms, which finish at once, this calls nothing for a non-positive length:
    // there is no last cycle to report.
    if (seconds <= 0) return {};
    // Without an update only the cycle ends matter, so a repeating wait reports them, with the
    // same count from 1 and no immediate call.
    if (!update) return DoRepeatedly(self, seconds, false, -1, std::move(finish));
    return start(self, DoRepeatedlyOnUpdateInSecondsRoutine(seconds, std::move(update), std::move(finish)));
}

} // namespace Vandrel::ComponentExtensions
