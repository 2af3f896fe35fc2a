/*
 * Keeps volume and pitch on the component and pushes them to the current source at each change,
 * and again when a source is attached.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

namespace kerb::engine::audio {

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0F, 1.0F);
    source_.setVolume(volume_);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    source_.setPitch(pitch_);
}

void AudioSource::setSource(Source source) {
    source_ = source;
    source_.setVolume(volume_);
    source_.setPitch(pitch_);
}

} // namespace kerb::engine::audio
