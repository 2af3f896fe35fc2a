/*
 * Builds notes and drum hits sample by sample from sine, saw or noise sources shaped by envelopes.
 * struck() adds up decaying partials at fixed frequencies, while the pad, kick and shaker run
 * stateful oscillators or filters through render(). shaker() also advances the caller's noise, so
 * the order of its calls affects the result.
 */
#include "instruments.hpp"

#include <algorithm>
#include <cmath>

namespace kerb::soundmaker {

namespace {

constexpr double kTopOfHearing = 18000.0;
// How long a partial is rendered: until it has decayed by about 70 dB.
constexpr double kDecaysToSilence = 8.0;

double cents(double c) {
    return std::exp2(c / 1200.0);
}

} // namespace

Track struck(const Voice& voice, double hz, double held) {
    double longest = 0.0;
    for (const Partial& p : voice.partials)
        longest = std::max(longest, p.tau);
    // Whichever ends first, decay or damping: a wood block held for 0.05 s stops at 0.07 s, not at
    // 0.24 s.
    const double length = std::min(voice.attack + longest * kDecaysToSilence, held + voice.release);
    Track out(samplesFor(length), 0.0f);
    for (const Partial& p : voice.partials) {
        const double f = hz * p.ratio;
        if (f >= kTopOfHearing) continue;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = secondsAt(i);
            const double env = strike(t, voice.attack, p.tau) * release(t, held, voice.release);
            out[i] += static_cast<float>(p.gain * env * sine(f * t));
        }
    }
    return out;
}

Track pad(double hz, double held) {
    constexpr double kAttack = 0.3, kRelease = 0.4, kCutoff = 1500.0;
    Saw low, high;
    Svf filter;
    return render(held + kRelease, [&](double t) {
        const double raw = 0.5 * (low.next(hz * cents(-7.0)) + high.next(hz * cents(7.0)));
        return filter.process(raw, kCutoff, 0.6).low * swell(t, kAttack, held, kRelease);
    });
}

Track kick() {
    Phase phase;
    // The release reaches zero at 0.3 + 0.05 s, just where the track ends; the strike alone would
    // still be at about 2% there.
    return render(0.35, [&](double t) {
        return sine(phase.advance(glide(t, 140.0, 48.0, 0.08))) * strike(t, 0.002, 0.09) *
               release(t, 0.3, 0.05);
    });
}

Track shaker(Noise& noise) {
    Svf filter;
    return render(0.12, [&](double t) {
        return filter.process(noise.next(), 7000.0, 1.2).band * strike(t, 0.008, 0.03) *
               release(t, 0.1, 0.02);
    });
}

} // namespace kerb::soundmaker
