#include "limiter.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kerb::soundmaker {

namespace {

constexpr double kLookAhead = 0.008; // seconds each side of a peak over which the gain ramps
constexpr double kRecovery = 0.06;   // time constant of the gain's return to 1

} // namespace

void limit(Track& track, double ceiling) {
    const std::size_t length = track.size();
    const std::size_t reach = samplesFor(kLookAhead);

    // The gain each sample needs on its own.
    std::vector<double> needed(length, 1.0);
    for (std::size_t i = 0; i < length; ++i) {
        const double level = std::abs(track[i]);
        if (level > ceiling) needed[i] = ceiling / level;
    }

    // The least of it within reach on either side, held and then let back up slowly.
    const double up = 1.0 - std::exp(-1.0 / (kRecovery * kRate));
    std::vector<double> held(length, 1.0);
    double previous = 1.0;
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t from = i > reach ? i - reach : 0;
        const std::size_t to = std::min(length, i + reach + 1);
        const double least = *std::min_element(needed.begin() + static_cast<std::ptrdiff_t>(from),
                                               needed.begin() + static_cast<std::ptrdiff_t>(to));
        previous = std::min(least, previous + (1.0 - previous) * up);
        held[i] = previous;
    }

    // Averaged over the same reach: every held value near a peak is already low enough for it,
    // so the smoothed gain still is, and it now moves in ramps rather than steps.
    for (std::size_t i = 0; i < length; ++i) {
        const std::size_t from = i > reach ? i - reach : 0;
        const std::size_t to = std::min(length, i + reach + 1);
        double sum = 0.0;
        for (std::size_t j = from; j < to; ++j)
            sum += held[j];
        const double gain = std::min(sum / static_cast<double>(to - from), needed[i]);
        track[i] = static_cast<float>(track[i] * gain);
    }
}

} // namespace kerb::soundmaker
