#include "engine/audio/sound_manager.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>
#include <string>

namespace kerb::engine::audio {
namespace {

// The mixer's output: CD rate, the mixer's usual sample format, stereo, about 23 ms a buffer.
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

// Effects use the first mixing channels, music the ones after them.
constexpr int firstChannel(Track track) {
    return track == Track::Effects ? 0 : SoundManager::channels(Track::Effects);
}

constexpr std::size_t index(Track track) {
    return track == Track::Effects ? 0 : 1;
}

// Clamps to 0..1; a NaN reads as 0.
float unit(float value) {
    return value >= 0.0F ? std::min(value, 1.0F) : 0.0F;
}

} // namespace

SoundManager::SoundManager(Output output) {
    if (output == Output::Silent) return;
    std::string why;
    if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        why = "the mixer is already open";
    } else if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
    } else if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (!why.empty()) {
        spdlog::warn("audio: no sound device ({}); running silent", why);
        return;
    }
    Mix_AllocateChannels(channels(Track::Effects) + channels(Track::Music));
    open_ = true;
}

SoundManager::~SoundManager() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Source SoundManager::play(const Clip& clip, Track track, glm::vec3 /*position*/, float volume, Loop loop) {
    const int channel = takeChannel(track);
    const Voice& voice =
        voices_.emplace_back(Voice{nextId_++, clip, track, channel, unit(volume), 1.0F, loop});
    if (open_) {
        applyVolume(voice);
        if (Mix_Chunk* chunk = clip.chunk()) {
            Mix_PlayChannel(channel, chunk, loop == Loop::Forever ? -1 : 0);
        } else {
            Mix_HaltChannel(channel); // an undecodable clip plays as silence, not as the last sound
        }
    }
    return sourceOf(voice);
}

Source SoundManager::findSource(const Clip& clip) {
    const auto newest =
        std::find_if(voices_.rbegin(), voices_.rend(), [&](const Voice& v) { return v.clip == clip; });
    return newest == voices_.rend() ? Source() : sourceOf(*newest);
}

void SoundManager::stop(Track track) {
    if (open_) {
        // Every channel of the track, so that the tails of sources already ended stop too.
        for (int channel = firstChannel(track); channel < firstChannel(track) + channels(track); ++channel)
            Mix_HaltChannel(channel);
    }
    std::erase_if(voices_, [&](const Voice& v) { return v.track == track; });
}

void SoundManager::setVolume(Track track, float volume) {
    volumes_[index(track)] = unit(volume);
    for (const Voice& voice : voices_)
        if (voice.track == track) applyVolume(voice);
}

float SoundManager::volume(Track track) const {
    return volumes_[index(track)];
}

void SoundManager::update(float dt) {
    if (!(dt > 0.0F)) return;
    for (Voice& voice : voices_)
        if (voice.loop == Loop::Once) voice.elapsed += dt;
    // An ended source's channel is left to finish on its own: the device runs a buffer behind.
    std::erase_if(voices_,
                  [](const Voice& v) { return v.loop == Loop::Once && v.elapsed >= v.clip.length(); });
}

SoundManager::Voice* SoundManager::find(std::uint64_t id) {
    const auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

Source SoundManager::sourceOf(const Voice& voice) {
    return Source(this, life_.watch(), voice.id);
}

int SoundManager::takeChannel(Track track) {
    const int first = firstChannel(track);
    const auto held = [&](int channel) {
        return std::any_of(voices_.begin(), voices_.end(),
                           [&](const Voice& v) { return v.channel == channel; });
    };
    // A free channel, preferring one whose last sound has finished sounding. Which free channel
    // is taken is never seen by the game, so asking the device here keeps the game deterministic.
    int chosen = -1;
    for (int channel = first; channel < first + channels(track); ++channel) {
        if (held(channel)) continue;
        if (!open_ || Mix_Playing(channel) == 0) return channel;
        if (chosen < 0) chosen = channel;
    }
    if (chosen >= 0) return chosen;
    const auto oldest =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.track == track; });
    const int channel = oldest->channel;
    voices_.erase(oldest);
    return channel;
}

void SoundManager::applyVolume(const Voice& voice) const {
    if (!open_) return;
    Mix_Volume(voice.channel,
               static_cast<int>(std::lround(MIX_MAX_VOLUME * voice.volume * volumes_[index(voice.track)])));
}

SoundManager::Voice* Source::voice() const {
    return watch_.alive() ? manager_->find(id_) : nullptr;
}

bool Source::isPlaying() const {
    return voice() != nullptr;
}

float Source::volume() const {
    const auto* v = voice();
    return v != nullptr ? v->volume : 0.0F;
}

void Source::setVolume(float volume) {
    if (auto* v = voice()) {
        v->volume = unit(volume);
        manager_->applyVolume(*v);
    }
}

float Source::pitch() const {
    const auto* v = voice();
    return v != nullptr ? v->pitch : 1.0F;
}

void Source::setPitch(float pitch) {
    if (auto* v = voice()) v->pitch = pitch;
}

bool operator==(const Source& a, const Source& b) {
    return a.voice() == b.voice();
}

} // namespace kerb::engine::audio
