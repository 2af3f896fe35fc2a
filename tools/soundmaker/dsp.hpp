// The building blocks of the synthesised sounds: tracks of samples, oscillators, envelopes,
// seeded noise and filters. Everything runs at one sample rate and is deterministic, so the
// same recipe always gives the same samples.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <vector>

namespace kerb::soundmaker {

inline constexpr int kRate = 44100;

// One channel of samples in -1..1.
using Track = std::vector<float>;
// Left and right.
using Stereo = std::array<Track, 2>;

[[nodiscard]] std::size_t samplesFor(double seconds);
[[nodiscard]] double secondsAt(std::size_t sample);
[[nodiscard]] double midiToHz(double note);

// Renders `seconds` of sound, one call of `sample(t)` a sample, t in seconds from the start.
template <class F> [[nodiscard]] Track render(double seconds, F&& sample) {
    Track out(samplesFor(seconds));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(sample(secondsAt(i)));
    return out;
}

// Adds `src` into `dst` from sample `at` on, growing `dst` where `src` runs past its end.
void mixInto(Track& dst, const Track& src, std::size_t at, double gain = 1.0);
// The same into both channels with an equal-power pan: -1 is left, 0 the centre, 1 right.
void mixInto(Stereo& dst, const Track& src, std::size_t at, double gain, double pan);

// Raised-cosine fades over the first and last samples, so no sound starts or stops on a step.
void fadeEdges(Track& track, double inSeconds, double outSeconds);
void scale(Track& track, double gain);
[[nodiscard]] float peak(std::span<const Track> channels);

// A phase accumulator in cycles, for oscillators whose frequency moves.
class Phase {
  public:
    // The phase before this step, then moves on by one sample at `hz`.
    double advance(double hz);

  private:
    double cycles_ = 0.0;
};

[[nodiscard]] double sine(double cycles);

// Band-limited sawtooth (polyBLEP), bright but without the aliasing of a naive ramp.
class Saw {
  public:
    double next(double hz);

  private:
    Phase phase_;
};

// Band-limited pulse wave with a given duty cycle (polyBLEP), centred on zero.
class Pulse {
  public:
    double next(double hz, double width);

  private:
    Phase phase_;
};

// White noise in -1..1 from a seeded generator. The engine's bits are fixed by the standard, and
// the mapping to floats is ours, so the noise is the same on every platform.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : engine_(seed) {}
    double next();

  private:
    std::mt19937 engine_;
};

// Envelope pieces, each a gain in 0..1 at time t.
// A raised-cosine attack over `attack`, then an exponential decay with time constant `tau`.
[[nodiscard]] double strike(double t, double attack, double tau);
// 1 until `held`, then a raised-cosine fall to 0 over `release`.
[[nodiscard]] double release(double t, double held, double time);
// A smooth rise over `attack` to 1, kept until `held`, then the release.
[[nodiscard]] double swell(double t, double attack, double held, double releaseTime);
// A glide from `from` to `to` over `time` seconds, even in pitch (exponential), then held.
[[nodiscard]] double glide(double t, double from, double to, double time);

// Two-pole state-variable filter in trapezoidal form: it stays stable and smooth while its
// cutoff moves every sample, which the sweeps of the effects need.
class Svf {
  public:
    struct Out {
        double low;
        double band;
        double high;
    };
    Out process(double x, double cutoffHz, double q);

  private:
    double s1_ = 0.0;
    double s2_ = 0.0;
};

// Removes everything below `hz` (and so any DC offset) with a gentle two-pole high-pass.
void highPass(Track& track, double hz);
// A fixed two-pole low-pass over the whole track.
void lowPass(Track& track, double hz, double q = 0.707);

} // namespace kerb::soundmaker
