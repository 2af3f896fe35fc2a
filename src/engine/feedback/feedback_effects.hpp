// The effects a feedback player can play, as data: each step waits its delay
// (counted from the step before it) and then starts its effect. Parts are
// named: a descendant of the player's object, or the object itself when the
// name is empty.
#pragma once

#include "engine/audio/clip.hpp"
#include "engine/tween/shake.hpp"

#include <chrono>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <variant>
#include <vector>

namespace kerb::engine {
namespace audio {
class SoundManager;
}

namespace feedback {

// Plays the particle system on the part (or the first one below it).
struct PlayParticles {
    std::string part;
};
// Plays a clip once on the effects track, where the player stands.
struct PlaySound {
    audio::Clip clip;
    float volume = 1;
};
// Swings the part's local scale by `amount` and back.
struct ScalePunch {
    std::string part;
    glm::vec3 amount{0.1F};
    float duration = 0.2F;
    int vibrato = 10;
    float elasticity = 1;
};
// Shakes the part's local position about where it stands.
struct PositionShake {
    std::string part;
    float duration = 0.3F;
    ShakeSettings settings;
};
// A short vibration, through the world's haptic callback.
struct Haptic {
    std::chrono::milliseconds duration{20};
};
// Switches the part on or off.
struct SetActive {
    std::string part;
    bool active = true;
};

using Effect = std::variant<PlayParticles, PlaySound, ScalePunch, PositionShake, Haptic, SetActive>;

struct Step {
    float delay = 0; // seconds after the step before it started
    Effect effect;
};

// What the effects reach outside the engine, installed once for the world
// (`world.statics<feedback::Services>()`). Without them sounds and vibrations are skipped.
struct Services {
    audio::SoundManager* sound = nullptr;
    std::function<void(std::chrono::milliseconds)> haptic;
};

} // namespace feedback
} // namespace kerb::engine
