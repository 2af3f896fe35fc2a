// The six effects. Each is a few layers rendered sample by sample, then given a touch of room,
// cleared of DC, its peaks trimmed and its ends faded.
#include "clips.hpp"
#include "instruments.hpp"
#include "limiter.hpp"
#include "loudness.hpp"
#include "room.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <span>

namespace kerb::soundmaker {

namespace {

constexpr Room kEffectRoom{0.7, 0.7, 0.4};
constexpr double kFadeIn = 0.003;
constexpr double kFadeOut = 0.03;
constexpr double kLowestHz = 30.0; // below what a small speaker plays, and any DC
// The loudest peaks are taken down this far, so the sharp onsets do not hold the clip's level down.
constexpr double kPeakTrimDb = 6.0;

// A brighter, shorter bell than the music's glockenspiel, so the chime is done within its clip.
constexpr std::array kChimePartials{Partial{1.0, 1.0, 0.25}, Partial{2.76, 0.45, 0.1},
                                    Partial{5.40, 0.2, 0.05}, Partial{8.93, 0.08, 0.02}};
constexpr Voice kChime{kChimePartials, 0.0015, 0.1};

// The dry sound cut to `seconds`, with `wet` of the room's echo, its peaks trimmed, no DC and
// soft edges.
Track finish(const Track& dry, double seconds, double wet) {
    Track out = dry;
    out.resize(samplesFor(seconds), 0.0f);
    // The room rings on over the whole clip, also past the end of the dry sound.
    if (wet > 0.0) mixInto(out, reverberate(out, kEffectRoom, 0.0), 0, wet);
    highPass(out, kLowestHz);
    limit(out, peak(std::span<const Track>(&out, 1)) * fromDb(-kPeakTrimDb));
    fadeEdges(out, kFadeIn, kFadeOut);
    return out;
}

// Notes of a voice laid down at their start times (seconds).
struct Hit {
    double at;
    double midi;
    double held;
    double gain;
};

Track play(const Voice& voice, std::span<const Hit> hits) {
    Track out;
    for (const Hit& h : hits)
        mixInto(out, struck(voice, midiToHz(h.midi), h.held), samplesFor(h.at), h.gain);
    return out;
}

// A sine blip whose pitch glides from `from` to `to` over `time`, struck with decay `tau`.
Track blip(double seconds, double from, double to, double time, double tau) {
    constexpr double kAttack = 0.004;
    Phase phase;
    return render(seconds, [&](double t) {
        return sine(phase.advance(glide(t, from, to, time))) * strike(t, kAttack, tau);
    });
}

} // namespace

Track carRun() {
    constexpr double kLength = 0.8;
    Saw body;
    Pulse putt;
    Phase throb;
    Svf tone, grit;
    Noise noise{0x6361'7231};
    const Track engine = render(kLength, [&](double t) {
        // Revs up from idle, then eases off a little as the car pulls away.
        const double hz = t < 0.28 ? glide(t, 70.0, 170.0, 0.28) : glide(t - 0.28, 170.0, 130.0, 0.52);
        const double level = swell(t, 0.06, 0.45, 0.33);
        // A saw for the buzz and a square an octave down for the chug; a little drive rounds both off.
        const double raw = std::tanh(1.8 * (0.3 * body.next(hz) + 0.7 * putt.next(hz * 0.5, 0.5)));
        const double cutoff = 300.0 + 3.5 * hz + 900.0 * level;
        const double voice = tone.process(raw, cutoff, 1.3).low;
        const double rumble = grit.process(noise.next(), 3.0 * hz, 2.0).band * 0.35;
        const double pulse = 0.8 + 0.2 * sine(throb.advance(hz * 0.25));
        return (voice + rumble) * level * pulse;
    });
    return finish(engine, kLength, 0.12);
}

Track carHit() {
    constexpr double kLength = 0.3;
    Phase bonk, overtone, thud, wobble;
    Svf knock;
    Noise noise{0x6869'7432};
    const Track bump = render(kLength, [&](double t) {
        // A quick fading wobble in pitch makes the bump rubbery rather than hard.
        const double bend = 1.0 + 0.06 * sine(wobble.advance(22.0)) * std::exp(-t / 0.08);
        const double hz = glide(t, 360.0, 170.0, 0.09) * bend;
        const double rubber =
            (sine(bonk.advance(hz)) + 0.25 * sine(overtone.advance(hz * 2.3))) * strike(t, 0.004, 0.07);
        const double body = sine(thud.advance(glide(t, 110.0, 60.0, 0.1))) * strike(t, 0.004, 0.06);
        const double tap = knock.process(noise.next(), 1200.0, 0.8).low * strike(t, 0.003, 0.012);
        return 0.8 * rubber + 0.6 * body + 0.5 * tap;
    });
    return finish(bump, kLength, 0.1);
}

Track carFull() {
    constexpr double kLength = 0.6;
    constexpr std::array kArpeggio{Hit{0.0, 88, 0.2, 0.6}, Hit{0.06, 91, 0.2, 0.7}, Hit{0.12, 96, 0.32, 1.0}};
    constexpr std::array kBody{Hit{0.12, 84, 0.3, 0.35}};
    Track chime = play(kChime, kArpeggio);
    mixInto(chime, play(kToyPiano, kBody), 0);
    return finish(chime, kLength, 0.25);
}

Track enterCar() {
    constexpr double kLength = 0.15;
    Track pop = blip(kLength, 420.0, 980.0, 0.045, 0.03);
    mixInto(pop, blip(kLength, 840.0, 1960.0, 0.045, 0.015), 0, 0.2);
    return finish(pop, kLength, 0.0);
}

Track levelComplete() {
    constexpr double kLength = 2.0;
    // C E G C up, a quick A B, and a held C with its chord and a sparkle above.
    constexpr std::array kTune{Hit{0.0, 72, 0.1, 0.7},  Hit{0.1, 76, 0.1, 0.75},  Hit{0.2, 79, 0.1, 0.8},
                               Hit{0.3, 84, 0.12, 0.9}, Hit{0.45, 81, 0.08, 0.7}, Hit{0.55, 83, 0.08, 0.75},
                               Hit{0.65, 84, 0.9, 1.0}};
    constexpr std::array kChord{Hit{0.65, 60, 0.8, 0.3}, Hit{0.65, 64, 0.8, 0.3}, Hit{0.65, 67, 0.8, 0.3},
                                Hit{0.65, 72, 0.8, 0.25}};
    constexpr std::array kBassLine{Hit{0.0, 48, 0.25, 0.6}, Hit{0.65, 36, 0.9, 0.8}};
    constexpr std::array kSparkle{Hit{0.8, 91, 0.3, 0.25}, Hit{0.88, 96, 0.3, 0.22}, Hit{0.96, 100, 0.3, 0.2},
                                  Hit{1.04, 103, 0.5, 0.18}};
    Track jingle = play(kToyPiano, kTune);
    mixInto(jingle, play(kMarimba, kChord), 0);
    mixInto(jingle, play(kBass, kBassLine), 0);
    mixInto(jingle, play(kGlockenspiel, kSparkle), 0);
    for (const Hit& h : kChord)
        mixInto(jingle, pad(midiToHz(h.midi), 0.9), samplesFor(h.at), 0.08);
    return finish(jingle, kLength, 0.2);
}

Track popupAppear() {
    constexpr double kLength = 0.3;
    constexpr double kWhoosh = 0.2, kPopAt = 0.17;
    Svf sweep, soften;
    Noise noise{0x706f'7036};
    const Track whoosh = render(kLength, [&](double t) {
        const double shape = t < kWhoosh ? std::pow(std::sin(std::numbers::pi * t / kWhoosh), 2.0) : 0.0;
        const double air = sweep.process(noise.next(), glide(t, 500.0, 3500.0, kWhoosh), 1.5).band;
        return soften.process(air, 5000.0, 0.707).low * shape;
    });
    Track sound = whoosh;
    scale(sound, 0.6);
    mixInto(sound, blip(kLength - kPopAt, 550.0, 1000.0, 0.04, 0.035), samplesFor(kPopAt));
    return finish(sound, kLength, 0.15);
}

} // namespace kerb::soundmaker
