// A sound clip: the encoded sound (WAV or Ogg Vorbis) and its length in seconds. A clip
// loads and knows its length with no audio device at all; it is decoded for the mixer
// on its first play. Copies share one sound, and a playing source keeps it alive.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>

struct Mix_Chunk;

namespace kerb::engine::audio {

// A sound file that is missing or holds no sound we can play; the message names the file.
class ClipError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Clip {
  public:
    // A WAV or Ogg Vorbis file; its name is the file name without the extension.
    [[nodiscard]] static Clip load(const std::filesystem::path& file);
    // Interleaved samples in -1..1, for one or two channels; for generated sounds.
    // Throws std::invalid_argument on a channel count, rate or sample count that does not fit.
    [[nodiscard]] static Clip fromSamples(std::string name, std::span<const float> samples, int channels,
                                          int rate);

    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] double length() const;

    // The clip decoded for the open mixer, made on first use and remade if the mixer's format
    // changed; null when no mixer is open or the sound cannot be decoded (logged once).
    [[nodiscard]] Mix_Chunk* chunk() const;

    // Two clips are equal when they share one sound, as copies do.
    friend bool operator==(const Clip& a, const Clip& b) { return a.data_ == b.data_; }

  private:
    struct Data;
    explicit Clip(std::shared_ptr<Data> data);
    std::shared_ptr<Data> data_;
};

} // namespace kerb::engine::audio
