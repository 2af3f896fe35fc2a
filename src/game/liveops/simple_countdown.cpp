/*
 * Arms a countdown and lets Step, fed each frame by update, drain it and raise the events.
 */
#include "game/liveops/simple_countdown.hpp"

#include "engine/core/world.hpp"

#include <algorithm>
#include <string>

namespace Game::LiveOps {

SimpleCountdown& SimpleCountdown::Create(kerb::engine::World& world) {
    return world.createObject(std::string(ObjectName)).add<SimpleCountdown>();
}

void SimpleCountdown::StartCountdown(float countdownFrom) {
    CountdownFrom = countdownFrom;
    _currentTime = countdownFrom;
    _floorTime = 1;
    isCountdown = true;
}

void SimpleCountdown::update() {
    Step(world().time().unscaledDeltaTime);
}

void SimpleCountdown::Step(float unscaledDeltaTime) {
    if (!isCountdown) return;
    _currentTime = std::max(_currentTime - unscaledDeltaTime, 0.0F);
    _floorTime += unscaledDeltaTime;
    if (_floorTime >= 1) {
        // The surplus is dropped: with 0.3 s frames the gathering reaches 1.2 and ticks come every
        // fourth frame.
        _floorTime = 0;
        CountdownFloor.Invoke();
    }
    if (_currentTime <= 0) {
        // Cleared before raising, so a restart made by a handler is kept.
        isCountdown = false;
        CountdownComplete.Invoke();
    }
}

} // namespace Game::LiveOps
