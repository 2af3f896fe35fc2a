// A sound source on an object: its own volume and pitch, and the sound manager's source it
// plays through when there is one. The values are kept whether or not a sound is playing, so
// code and tweens can set them at any time; attaching a source hands them on to it.
#pragma once

#include "engine/audio/sound_manager.hpp"
#include "engine/core/component.hpp"

namespace kerb::engine::audio {

class AudioSource : public Component {
  public:
    [[nodiscard]] float volume() const { return volume_; }
    // 0..1, like a source's; passed on to the playing source.
    void setVolume(float volume);
    [[nodiscard]] float pitch() const { return pitch_; }
    void setPitch(float pitch);

    // Plays through `source` from now on: it takes this component's volume and pitch.
    void setSource(Source source);
    [[nodiscard]] const Source& source() const { return source_; }

  private:
    float volume_ = 1;
    float pitch_ = 1;
    Source source_;
};

} // namespace kerb::engine::audio
