// A countdown of seconds on real (unscaled) time: it keeps running while the game stands still at time
// scale 0, ticks about once a second and reports its end once. The event managers make one at run time on
// a new object named "raceCountdown" and start, restart and stop it.
//
// Each frame while it runs, with d the real frame time: the time left drops by d (never below 0); d is
// gathered toward the next tick, and once a second or more has gathered the gathering restarts at 0 and
// `CountdownFloor` is raised; when the time left is 0 the countdown stops and `CountdownComplete` is
// raised. The gathering starts full, so the first tick comes in the first frame after a start. A stopped
// countdown raises nothing until it is started again.
#pragma once

#include "engine/core/component.hpp"
#include "game/puzzle/game_events.hpp"

#include <string_view>

namespace Game::LiveOps {

class SimpleCountdown : public kerb::engine::Component {
  public:
    // The name of the object the event managers make for their countdown.
    static constexpr std::string_view ObjectName = "raceCountdown";

    // The seconds the countdown started from.
    float CountdownFrom = 0;
    // Raised on each tick, and once at the end. Handlers are added and removed with Subscribe/Unsubscribe.
    Gameplay::Scripts::GameEvent<> CountdownFloor;
    Gameplay::Scripts::GameEvent<> CountdownComplete;

    // Makes a new object named "raceCountdown" in the world's current scene with a stopped countdown.
    static SimpleCountdown& Create(kerb::engine::World& world);

    // Starts (or restarts) from `countdownFrom` seconds; the first tick comes in the next frame.
    void StartCountdown(float countdownFrom);
    // Stops it without raising anything.
    void StopCountdown() { isCountdown = false; }

    [[nodiscard]] bool IsCountdowning() const { return isCountdown; }
    // Seconds left, never below 0.
    [[nodiscard]] float CurrentTime() const { return _currentTime; }

    void update() override;
    // One step of `unscaledDeltaTime` real seconds; what `update` does with the frame's real time.
    void Step(float unscaledDeltaTime);

  private:
    bool isCountdown = false;
    float _currentTime = 0;
    float _floorTime = 0;
};

} // namespace Game::LiveOps
