// The sound manager: plays clips on two tracks, effects and music, each with its own volume.
// Which sources play is decided on the time the frame loop passes to update(), never by the
// audio device, so a game with sound and one without (no device, or silent by choice) see the
// same sources start and end. The device only renders them.
#pragma once

#include "engine/audio/clip.hpp"
#include "engine/core/life.hpp"

#include <array>
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace kerb::engine::audio {

enum class Track { Effects, Music };
enum class Loop { Once, Forever };
// Device opens the sound device, and runs silent when it cannot; Silent never opens one.
enum class Output { Device, Silent };

class Source;

class SoundManager {
  public:
    explicit SoundManager(Output output = Output::Device);
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    ~SoundManager();

    // Sources are two-dimensional: the position is where the sound is made, and does not pan it.
    Source play(const Clip& clip, Track track, glm::vec3 position, float volume = 1.0F,
                Loop loop = Loop::Once);
    // The newest source playing this clip, or an ended one when none does.
    [[nodiscard]] Source findSource(const Clip& clip);
    void stop(Track track);
    // 0..1; applies at once to the track's playing sources.
    void setVolume(Track track, float volume);
    [[nodiscard]] float volume(Track track) const;
    // Moves every source on by dt seconds of real (unscaled) time and ends those that ran out.
    void update(float dt);

    // How many sources a track plays at once; a further one replaces its oldest.
    static constexpr int channels(Track track) { return track == Track::Effects ? 14 : 2; }

  private:
    friend class Source;
    struct Voice {
        std::uint64_t id;
        Clip clip;
        Track track;
        int channel;
        float volume;
        float pitch;
        Loop loop;
        double elapsed = 0;
    };

    Voice* find(std::uint64_t id);
    Source sourceOf(const Voice& voice);
    int takeChannel(Track track);
    void applyVolume(const Voice& voice) const;

    bool open_ = false;
    std::array<float, 2> volumes_{1.0F, 1.0F};
    std::vector<Voice> voices_; // oldest first
    std::uint64_t nextId_ = 1;
    Life life_;
};

// A playing sound. It reads as ended once its clip has run out, its track was stopped or a
// newer sound took its channel, and when the manager is gone; then it reads volume 0 and
// pitch 1, and its setters do nothing.
class Source {
  public:
    Source() = default;

    [[nodiscard]] bool isPlaying() const;
    explicit operator bool() const { return isPlaying(); }
    [[nodiscard]] float volume() const;
    // 0..1, multiplied by the track's volume.
    void setVolume(float volume);
    [[nodiscard]] float pitch() const;
    // Kept and read back, but not heard: the mixer plays every clip at its own speed, and
    // the source lasts the clip's length whatever its pitch.
    void setPitch(float pitch);

    friend bool operator==(const Source& a, const Source& b);

  private:
    friend class SoundManager;
    Source(SoundManager* manager, Watch watch, std::uint64_t id)
        : manager_(manager), watch_(std::move(watch)), id_(id) {}
    [[nodiscard]] SoundManager::Voice* voice() const;

    SoundManager* manager_ = nullptr;
    Watch watch_;
    std::uint64_t id_ = 0;
};

} // namespace kerb::engine::audio
