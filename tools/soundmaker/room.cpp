/*
 * Adds a reverb tail to one channel, sample by sample. Each input sample enters the combs
 * together; the average of their echoes then runs through the all-passes in turn. The delay lines
 * start silent and live for one call, so calls share no state.
 */
#include "room.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kerb::soundmaker {

namespace {

// Delays in samples at the base size, mutually prime so their echoes do not pile up.
constexpr std::array<int, 8> kCombs{1201, 1277, 1361, 1439, 1511, 1597, 1663, 1733};
constexpr std::array<int, 4> kAllPasses{577, 443, 347, 233};
constexpr int kStereoSpread = 23;
constexpr double kAllPassGain = 0.5;

// Returns a sample one full line after its push. Call out() before push() in a step, as push()
// overwrites that sample. A length of 0 becomes 1, keeping the modulus valid.
class Delay {
  public:
    explicit Delay(std::size_t length) : line_(std::max<std::size_t>(length, 1), 0.0) {}
    [[nodiscard]] double out() const { return line_[at_]; }
    void push(double x) {
        line_[at_] = x;
        at_ = (at_ + 1) % line_.size();
    }

  private:
    std::vector<double> line_;
    std::size_t at_ = 0;
};

std::size_t delayLength(int base, const Room& room, int channel) {
    return static_cast<std::size_t>(std::lround((base + channel * kStereoSpread) * room.size));
}

} // namespace

Track reverberate(const Track& in, const Room& room, double tail, int channel) {
    std::vector<Delay> combs;
    std::vector<double> combLow(kCombs.size(), 0.0);
    for (int base : kCombs)
        combs.emplace_back(delayLength(base, room, channel));
    std::vector<Delay> allPasses;
    for (int base : kAllPasses)
        allPasses.emplace_back(delayLength(base, room, channel));

    Track out(in.size() + samplesFor(tail));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double x = i < in.size() ? in[i] : 0.0;
        double sum = 0.0;
        for (std::size_t c = 0; c < combs.size(); ++c) {
            const double echo = combs[c].out();
            // One-pole low-pass in the feedback loop: at damping 0.35 it takes 0.65 of the echo
            // and 0.35 of its last value, so treble dies sooner.
            combLow[c] = echo * (1.0 - room.damping) + combLow[c] * room.damping;
            combs[c].push(x + combLow[c] * room.decay);
            sum += echo;
        }
        double y = sum / static_cast<double>(combs.size());
        for (Delay& ap : allPasses) {
            const double delayed = ap.out();
            // Equal feedback and feedforward gains spread the echoes in time without favouring any
            // frequency.
            const double v = y + delayed * kAllPassGain;
            ap.push(v);
            y = delayed - v * kAllPassGain;
        }
        out[i] = static_cast<float>(y);
    }
    return out;
}

} // namespace kerb::soundmaker
