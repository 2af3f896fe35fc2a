/*
 * Measures loudness by filtering each channel, squaring it and averaging the squares over
 * overlapping blocks. Two gating passes over the block powers then drop the quiet ones, and the
 * surviving mean becomes LUFS. Averages are taken on powers, with decibels used for the gates and
 * the final result. levelGain() combines that reading with the raw sample peak.
 */
#include "loudness.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace kerb::soundmaker {

namespace {

constexpr double kBlockSeconds = 0.4;
constexpr double kBlockStep = 0.1;
constexpr double kAbsoluteGate = -70.0;
constexpr double kRelativeGate = -10.0;

// Keeps the last two inputs and outputs, so each channel needs its own instance, fed in order.
class Biquad {
  public:
    // The meter's pre-filter: a shelf of +4 dB above about 1.7 kHz, the head's own boost.
    static Biquad shelf() {
        const double gainDb = 3.99984385397, hz = 1681.97445095, q = 0.7071752369554193;
        // The square root of the shelf's linear gain, hence 40 rather than 20: the formulas below
        // reach a * a, about 1.58, at the top.
        const double a = std::pow(10.0, gainDb / 40.0);
        const double w = 2.0 * std::numbers::pi * hz / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double c = std::cos(w), r = 2.0 * std::sqrt(a) * alpha;
        return {a * ((a + 1) + (a - 1) * c + r), -2 * a * ((a - 1) + (a + 1) * c),
                a * ((a + 1) + (a - 1) * c - r), (a + 1) - (a - 1) * c + r,
                2 * ((a - 1) - (a + 1) * c),     (a + 1) - (a - 1) * c - r};
    }
    // The meter's low cut at 38 Hz.
    static Biquad lowCut() {
        const double hz = 38.13547087602444, q = 0.5003270373238773;
        const double w = 2.0 * std::numbers::pi * hz / kRate;
        const double alpha = std::sin(w) / (2.0 * q), c = std::cos(w);
        return {(1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha};
    }

    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

  private:
    Biquad(double b0, double b1, double b2, double a0, double a1, double a2)
        : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}
    double b0_, b1_, b2_, a1_, a2_;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double lufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(meanSquare);
}

// The K-weighted mean square of each block, summed over the channels (mono and stereo weigh 1 each).
std::vector<double> blockPowers(std::span<const Track> channels) {
    // The first channel sets the length, so the others must be at least as long.
    const std::size_t length = channels.empty() ? 0 : channels.front().size();
    const std::size_t block = std::min(samplesFor(kBlockSeconds), length);
    const std::size_t step = std::max<std::size_t>(samplesFor(kBlockStep), 1);
    std::vector<double> powers;
    if (block == 0) return powers;
    std::vector<std::vector<double>> squares;
    for (const Track& track : channels) {
        Biquad shelf = Biquad::shelf(), lowCut = Biquad::lowCut();
        std::vector<double> sq(track.size());
        for (std::size_t i = 0; i < track.size(); ++i) {
            const double y = lowCut.process(shelf.process(track[i]));
            sq[i] = y * y;
        }
        squares.push_back(std::move(sq));
    }
    // Blocks overlap by three quarters, and a tail too short for one is left out: 0.6 s gives
    // three blocks, at 0, 0.1 and 0.2 s.
    for (std::size_t start = 0; start + block <= length; start += step) {
        double power = 0.0;
        for (const auto& sq : squares) {
            double sum = 0.0;
            for (std::size_t i = start; i < start + block; ++i)
                sum += sq[i];
            power += sum / static_cast<double>(block);
        }
        powers.push_back(power);
    }
    return powers;
}

double gatedMean(const std::vector<double>& powers, double gate) {
    double sum = 0.0;
    std::size_t count = 0;
    for (double p : powers)
        if (p > 0.0 && lufs(p) > gate) {
            sum += p;
            ++count;
        }
    return count == 0 ? 0.0 : sum / static_cast<double>(count);
}

} // namespace

double loudness(std::span<const Track> channels) {
    const std::vector<double> powers = blockPowers(channels);
    const double ungated = gatedMean(powers, kAbsoluteGate);
    if (ungated <= 0.0) return -std::numeric_limits<double>::infinity();
    // Powers of 0.1 and 0.001 average to -13.7 LUFS, so the gate is -23.7; the second block, at
    // -30.7, drops out and the result is -10.7. The loudest block passes, as it is no quieter than
    // the mean.
    const double gated = gatedMean(powers, lufs(ungated) + kRelativeGate);
    return lufs(gated);
}

double levelGain(std::span<const Track> channels, double targetLufs, double ceilingDb) {
    const double now = loudness(channels);
    const float top = peak(channels);
    if (!std::isfinite(now) || top <= 0.0f) return 1.0;
    // At -20 LUFS with a peak of 0.5, a target of -12 asks for 2.51 but a ceiling of -1.8 dB
    // allows 1.63, so the sound ends near -15.8.
    return std::min(fromDb(targetLufs - now), fromDb(ceilingDb) / top);
}

double toDb(double gain) {
    return 20.0 * std::log10(gain);
}

double fromDb(double db) {
    return std::pow(10.0, db / 20.0);
}

} // namespace kerb::soundmaker
