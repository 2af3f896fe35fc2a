// The world's sound: one sound manager, moved on by real time once a frame
// (sounds go on while the game is paused at time scale 0, as on a phone).
#pragma once

#include "engine/audio/sound_manager.hpp"
#include "engine/core/world.hpp"

namespace kerb::engine {

class AudioSystem final : public System {
  public:
    AudioSystem(World& world, audio::Output output) : manager_(output) {
        world.onPhase(
            Phase::EndOfFrame, [this, &world] { manager_.update(world.time().unscaledDeltaTime); }, -50);
    }
    [[nodiscard]] audio::SoundManager& sounds() { return manager_; }

  private:
    audio::SoundManager manager_;
};

} // namespace kerb::engine
