// Timing helpers that any component can call on itself: run an action on the
// next frame, after some frames, after seconds of game or real time, at the
// end of a frame or on a fixed step, repeatedly, or on every frame for a
// while. Each starts a routine owned by the component (it ends, without
// running further, when the component's object is switched off or destroyed)
// and returns its handle, which is empty when nothing was started or the
// callback ran at once. Each routine body is public too, for code that awaits
// it inside a routine of its own.
#pragma once

#include "engine/core/component.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_runner.hpp"

#include <functional>

namespace Vandrel::ComponentExtensions {

using Action = std::function<void()>;
using CountAction = std::function<void(int)>;        // receives the repeat or cycle number
using ElapsedAction = std::function<void(float)>;    // receives the seconds since the start
using CycleAction = std::function<void(int, float)>; // cycle number, seconds into the cycle

using kerb::engine::Component;
using kerb::engine::Routine;
using kerb::engine::RoutineHandle;

RoutineHandle DoOnNextFrame(Component& self, Action action);
RoutineHandle DoOnEndOfFrame(Component& self, Action action);
RoutineHandle DoOnNextPhysicsStep(Component& self, Action action);
RoutineHandle DoAfterFrames(Component& self, int frames, Action action);
RoutineHandle DoAfterSeconds(Component& self, float seconds, Action action);
RoutineHandle DoAfterSecondsOnEndOfFrame(Component& self, float seconds, Action action);
RoutineHandle DoAfterSecondsOnPhysicsStep(Component& self, float seconds, Action action);
RoutineHandle DoAfterSecondsRealtime(Component& self, float seconds, Action action);

// Game time. The first run happens inside the call unless `immediate` is
// false; `times` -1 repeats until stopped.
RoutineHandle DoRepeatedly(Component& self, float interval, CountAction action);
RoutineHandle DoRepeatedly(Component& self, float interval, bool immediate, CountAction action);
RoutineHandle DoRepeatedly(Component& self, float interval, bool immediate, int times, CountAction action);

// Every frame from the call on; the untimed forms never end by themselves,
// the timed ones call `finish` on the first pass after `seconds` have passed.
RoutineHandle DoOnEveryUpdate(Component& self, ElapsedAction update);
RoutineHandle DoOnEveryUpdate(Component& self, float seconds, ElapsedAction update, Action finish = {});
// At the end of every frame, starting with the current one.
RoutineHandle DoOnEveryEndOfFrame(Component& self, ElapsedAction update);
RoutineHandle DoOnEveryEndOfFrame(Component& self, float seconds, ElapsedAction update, Action finish = {});
// At every fixed step, starting with the next, on fixed-step time.
RoutineHandle DoOnEveryPhysicsStep(Component& self, ElapsedAction update);
RoutineHandle DoOnEveryPhysicsStep(Component& self, float seconds, ElapsedAction update, Action finish = {});
// Cycles of `seconds`: every frame `update` gets the cycle count and the time
// into the cycle; each cycle's end calls `finish` with the new count.
RoutineHandle DoRepeatedlyOnUpdateInSeconds(Component& self, float seconds, CycleAction update,
                                            CountAction finish = {});

// The routine bodies.
Routine DoOnNextFrameRoutine(Action action);
Routine DoOnEndOfFrameRoutine(Action action);
Routine DoOnNextPhysicsStepRoutine(Action action);
Routine DoAfterFramesRoutine(int frames, Action action);
Routine DoAfterSecondsRoutine(float seconds, Action action);
Routine DoAfterSecondsOnEndOfFrameRoutine(float seconds, Action action);
Routine DoAfterSecondsOnPhysicsStepRoutine(float seconds, Action action);
Routine DoAfterSecondsRealtimeRoutine(float seconds, Action action);
Routine DoRepeatedlyRoutine(float interval, bool immediate, int times, CountAction action);
Routine DoOnEveryUpdateRoutine(ElapsedAction update);
Routine DoOnEveryUpdateRoutine(float seconds, ElapsedAction update, Action finish);
Routine DoOnEveryEndOfFrameRoutine(ElapsedAction update);
Routine DoOnEveryEndOfFrameRoutine(float seconds, ElapsedAction update, Action finish);
Routine DoOnEveryPhysicsStepRoutine(ElapsedAction update);
Routine DoOnEveryPhysicsStepRoutine(float seconds, ElapsedAction update, Action finish);
Routine DoRepeatedlyOnUpdateInSecondsRoutine(float seconds, CycleAction update, CountAction finish);

} // namespace Vandrel::ComponentExtensions
