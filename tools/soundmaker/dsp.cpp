/*
 * Generates and shapes sound sample by sample at the rate `kRate`. Oscillators, noise and the
 * filter carry state from one call to the next, so they must be called once per sample and in
 * order. The envelopes and the glide depend only on the time passed in and can be asked for any
 * moment. Finished tracks are mixed, faded and scaled in place.
 */
#include "dsp.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kerb::soundmaker {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// The polyBLEP correction that rounds off a jump of 2 at phase 0 over one sample each side.
double polyBlep(double phase, double step) {
    // Just after the jump the value runs from -1 at phase 0 up to 0 one step later. A saw there is
    // -1, and taking away -1 gives 0, the middle of its jump.
    if (phase < step) {
        const double x = phase / step;
        return x + x - x * x - 1.0;
    }
    if (phase > 1.0 - step) {
        const double x = (phase - 1.0) / step;
        return x * x + x + x + 1.0;
    }
    return 0.0;
}

// Each call starts a fresh filter at rest, so nothing carries over between tracks.
void filter(Track& track, double hz, double q, double Svf::Out::*pick) {
    Svf svf;
    for (float& s : track)
        s = static_cast<float>(svf.process(s, hz, q).*pick);
}

} // namespace

std::size_t samplesFor(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

double secondsAt(std::size_t sample) {
    return static_cast<double>(sample) / kRate;
}

double midiToHz(double note) {
    // Note 69 gives 440 Hz, and note 81, twelve higher, gives 880.
    return 440.0 * std::exp2((note - 69.0) / 12.0);
}

void mixInto(Track& dst, const Track& src, std::size_t at, double gain) {
    // The target only ever grows, with silence filling the gap up to `at`.
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i)
        dst[at + i] += static_cast<float>(src[i] * gain);
}

void mixInto(Stereo& dst, const Track& src, std::size_t at, double gain, double pan) {
    // The gains' squares add up to 1, so loudness holds as a sound moves: pan 0 gives about 0.707
    // on each side, and -1 gives the left alone.
    const double angle = (std::clamp(pan, -1.0, 1.0) + 1.0) * std::numbers::pi / 4.0;
    mixInto(dst[0], src, at, gain * std::cos(angle));
    mixInto(dst[1], src, at, gain * std::sin(angle));
}

void fadeEdges(Track& track, double inSeconds, double outSeconds) {
    // Limits both fades to the track. A length of 0 skips its loop, so it never divides by 0.
    const std::size_t in = std::min(samplesFor(inSeconds), track.size());
    const std::size_t out = std::min(samplesFor(outSeconds), track.size());
    for (std::size_t i = 0; i < in; ++i)
        track[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / in));
    for (std::size_t i = 0; i < out; ++i) {
        const double x = static_cast<double>(i) / out; // 0 at the last sample
        track[track.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * x));
    }
}

void scale(Track& track, double gain) {
    for (float& s : track)
        s = static_cast<float>(s * gain);
}

float peak(std::span<const Track> channels) {
    float most = 0.0f;
    for (const Track& track : channels)
        for (float s : track)
            most = std::max(most, std::abs(s));
    return most;
}

double Phase::advance(double hz) {
    // Returns the phase before the step, so the first sample is at 0; the wrap keeps it below 1.
    const double now = cycles_;
    cycles_ += hz / kRate;
    cycles_ -= std::floor(cycles_);
    return now;
}

double sine(double cycles) {
    return std::sin(kTwoPi * cycles);
}

double Saw::next(double hz) {
    const double p = phase_.advance(hz);
    return 2.0 * p - 1.0 - polyBlep(p, hz / kRate);
}

double Pulse::next(double hz, double width) {
    const double p = phase_.advance(hz);
    const double step = hz / kRate;
    // The phase since the falling edge: at width 0.25 and p 0.1 it is 0.85.
    double falling = p - width;
    if (falling < 0.0) falling += 1.0;
    // Less the mean of the naive wave, so a narrow pulse carries no DC.
    return (p < width ? 1.0 : -1.0) + polyBlep(p, step) - polyBlep(falling, step) - (2.0 * width - 1.0);
}

double Noise::next() {
    // An engine value of 0 gives -1 and 4294967295 gives 1.
    return static_cast<double>(engine_()) / 2147483647.5 - 1.0;
}

double strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    // Both pieces equal 1 at `attack`, so they join without a click. An attack of 0 skips this
    // line.
    if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    return std::exp(-(t - attack) / tau);
}

double release(double t, double held, double time) {
    if (t <= held) return 1.0;
    if (t >= held + time) return 0.0;
    return 0.5 + 0.5 * std::cos(std::numbers::pi * (t - held) / time);
}

double swell(double t, double attack, double held, double releaseTime) {
    // `held` counts from the start, not from the end of the attack.
    const double rise = t < attack ? 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(t, 0.0) / attack) : 1.0;
    return rise * release(t, held, releaseTime);
}

double glide(double t, double from, double to, double time) {
    const double x = std::clamp(t / time, 0.0, 1.0);
    // Moves by equal ratios, as pitch is heard: from 100 to 400, halfway is 200. Both ends must be
    // above 0.
    return from * std::pow(to / from, x);
}

Svf::Out Svf::process(double x, double cutoffHz, double q) {
    // The tangent shoots up near half the sample rate, so the cutoff stops short of it. Working
    // this out per sample lets the cutoff sweep.
    const double g = std::tan(std::numbers::pi * std::clamp(cutoffHz, 10.0, 0.45 * kRate) / kRate);
    const double k = 1.0 / q;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - s2_;
    const double v1 = a1 * s1_ + a2 * v3;
    const double v2 = s2_ + a2 * s1_ + a3 * v3;
    s1_ = 2.0 * v1 - s1_;
    s2_ = 2.0 * v2 - s2_;
    // High is what remains of the input after the band and low parts.
    return {v2, v1, x - k * v1 - v2};
}

void highPass(Track& track, double hz) {
    filter(track, hz, 0.707, &Svf::Out::high);
}

void lowPass(Track& track, double hz, double q) {
    filter(track, hz, q, &Svf::Out::low);
}

} // namespace kerb::soundmaker
