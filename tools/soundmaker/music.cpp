// The background music: sixteen bars of a bouncy tune in C at 120 beats a minute, 32 s.
//
// The loop is seamless by construction. One pass of the score is rendered with room to ring
// on, and whatever sounds past the loop's end (last notes, the room's tail) is folded back onto
// its start. Everything up to the fold is linear and time-invariant, so the folded pass is
// exactly what the music sounds like on its second and every later time round.
#include "clips.hpp"
#include "instruments.hpp"
#include "room.hpp"
#include "score.hpp"

#include <array>
#include <string_view>

namespace kerb::soundmaker {

namespace {

constexpr double kBeatsPerBar = 4.0;
// 120 beats a minute: a beat is exactly 22050 samples, so every bar starts on a whole sample.
constexpr std::size_t kSamplesPerBeat = kRate / 2;
constexpr double kRingOn = 6.0; // seconds rendered past the end, then folded onto the start
constexpr double kLowestHz = 20.0;
constexpr Room kMusicRoom{1.0, 0.8, 0.45};
constexpr double kReverbReturn = 0.35;

struct Bar {
    std::string_view chords;
    std::string_view melody;
};

// A (bars 1 to 8) and B (bars 9 to 16); the last bar climbs back into the first.
constexpr std::array<Bar, 16> kTune{{
    {"C", "G5:1 E5:.5 G5:.5 C6:1 G5:1"},
    {"Am", "A5:1 C6:.5 A5:.5 E5:2"},
    {"F", "F5:.5 G5:.5 A5:1 C6:1 A5:1"},
    {"G", "G5:1 F5:.5 E5:.5 D5:2"},
    {"C", "G5:1 E5:.5 G5:.5 C6:1 G5:1"},
    {"Am", "A5:1 C6:.5 E6:.5 D6:1 C6:1"},
    {"F G", "A5:.5 C6:.5 A5:1 B5:.5 D6:.5 B5:1"},
    {"C", "C6:1.5 G5:.5 E5:.5 D5:.5 C5:1"},
    {"F", "A5:.5 A5:.5 C6:1 A5:.5 F5:.5 A5:1"},
    {"G", "B5:.5 B5:.5 D6:1 B5:.5 G5:.5 B5:1"},
    {"Em", "G5:1 B5:.5 G5:.5 E5:1 G5:1"},
    {"Am", "A5:1.5 C6:.5 E6:2"},
    {"Dm", "F6:.5 E6:.5 D6:1 A5:1 D6:1"},
    {"G", "D6:.5 C6:.5 B5:1 G5:1 B5:1"},
    {"F", "C6:.5 A5:.5 F5:1 G5:.5 A5:.5 C6:1"},
    {"G7", "D6:1 B5:.5 G5:.5 F5:.5 E5:.5 D5:.5 F5:.5"},
}};

// Levels, pans and room sends of the parts.
struct Part {
    double gain;
    double pan;
    double send;
};
constexpr Part kLead{0.5, 0.1, 0.25};
constexpr Part kBells{0.14, -0.25, 0.4};
constexpr Part kComp{0.16, 0.0, 0.3}; // spread across the chord's tones
constexpr Part kBassPart{0.45, 0.0, 0.05};
constexpr Part kPadPart{0.05, 0.0, 0.5};
constexpr Part kKick{0.4, 0.0, 0.0};
constexpr Part kBlock{0.12, -0.3, 0.2};
constexpr Part kShake{0.08, 0.35, 0.1};
constexpr double kCompSpread = 0.35;
constexpr double kOffBeatLift = 1.6; // the shaker's "and"s are louder than its beats
constexpr double kHeld = 0.9;        // of a note's written length, before it is let go

// Where a chord's tones and bass notes sit.
constexpr int kCompLowest = 55; // G3
constexpr int kBassLowest = 40; // E2

int placeAbove(int pitchClass, int lowest) {
    return lowest + ((pitchClass - lowest) % 12 + 12) % 12;
}

double seconds(double beats) {
    return beats * static_cast<double>(kSamplesPerBeat) / kRate;
}

class Mix {
  public:
    explicit Mix(std::size_t length) : send_(length, 0.0f) {
        dry_[0].assign(length, 0.0f);
        dry_[1].assign(length, 0.0f);
    }

    void add(const Track& sound, double beat, const Part& part, double pan, double level = 1.0) {
        const auto at = static_cast<std::size_t>(beat * static_cast<double>(kSamplesPerBeat));
        mixInto(dry_, sound, at, part.gain * level, pan);
        mixInto(send_, sound, at, part.gain * level * part.send);
    }
    void add(const Track& sound, double beat, const Part& part) { add(sound, beat, part, part.pan); }

    // The mix with its room, wrapped onto `loop` samples.
    Stereo folded(std::size_t loop) {
        Stereo out;
        for (int c = 0; c < 2; ++c) {
            Track channel = dry_[static_cast<std::size_t>(c)];
            mixInto(channel, reverberate(send_, kMusicRoom, 0.0, c), 0, kReverbReturn);
            highPass(channel, kLowestHz);
            Track& wrapped = out[static_cast<std::size_t>(c)];
            wrapped.assign(loop, 0.0f);
            for (std::size_t i = 0; i < channel.size(); ++i)
                wrapped[i % loop] += channel[i];
        }
        return out;
    }

  private:
    Stereo dry_;
    Track send_;
};

void addMelody(Mix& mix, double barBeat, std::size_t bar, std::string_view melody) {
    const bool withBells = bar % 8 >= 4;
    for (const Note& n : parseMelody(melody, kBeatsPerBar)) {
        const double held = seconds(n.beats * kHeld);
        mix.add(struck(kToyPiano, midiToHz(n.midi), held), barBeat + n.beat, kLead);
        if (withBells) mix.add(struck(kGlockenspiel, midiToHz(n.midi + 12), held), barBeat + n.beat, kBells);
    }
}

void addHarmony(Mix& mix, double barBeat, std::size_t bar, std::string_view symbols) {
    const bool withPad = bar >= 8;
    for (const Chord& chord : parseChords(symbols, kBeatsPerBar)) {
        const double start = barBeat + chord.beat;
        // Oom-pah: the root on the chord's first beat, its fifth two beats on when there is room.
        const int root = placeAbove(chord.root, kBassLowest);
        mix.add(struck(kBass, midiToHz(root), seconds(0.8)), start, kBassPart);
        if (chord.beats >= 4.0)
            mix.add(struck(kBass, midiToHz(root + 7), seconds(0.8)), start + 2.0, kBassPart);
        // Short chords on the off-beats 2 and 4 of the bar, as far as this chord lasts.
        for (double beat = 1.0; beat < kBeatsPerBar; beat += 2.0) {
            if (beat < chord.beat || beat >= chord.beat + chord.beats) continue;
            for (std::size_t i = 0; i < 3; ++i) {
                const int tone = placeAbove(chord.tones[i], kCompLowest);
                const double pan = kCompSpread * (static_cast<double>(i) - 1.0);
                mix.add(struck(kMarimba, midiToHz(tone), seconds(0.4)), barBeat + beat, kComp, pan);
            }
        }
        if (withPad)
            for (int pc : chord.tones)
                mix.add(pad(midiToHz(placeAbove(pc, kCompLowest)), seconds(chord.beats * kHeld)), start,
                        kPadPart);
    }
}

void addDrums(Mix& mix, double barBeat, std::size_t bar, Noise& noise) {
    static const Track thump = kick();
    static const Track tick = struck(kWoodBlock, 1250.0, 0.05);
    static const Track tock = struck(kWoodBlock, 950.0, 0.05);
    mix.add(thump, barBeat, kKick);
    mix.add(thump, barBeat + 2.0, kKick);
    mix.add(tick, barBeat + 1.0, kBlock);
    mix.add(tock, barBeat + 3.0, kBlock);
    // The last bar runs into the top of the tune with two more knocks.
    if (bar + 1 == kTune.size()) {
        mix.add(tick, barBeat + 2.5, kBlock);
        mix.add(tock, barBeat + 3.5, kBlock);
    }
    for (double beat = 0.0; beat < kBeatsPerBar; beat += 0.5) {
        const bool offBeat = beat != static_cast<double>(static_cast<int>(beat));
        mix.add(shaker(noise), barBeat + beat, kShake, kShake.pan, offBeat ? kOffBeatLift : 1.0);
    }
}

} // namespace

Stereo backgroundMusic() {
    const std::size_t loop = kTune.size() * static_cast<std::size_t>(kBeatsPerBar) * kSamplesPerBeat;
    Mix mix(loop + samplesFor(kRingOn));
    Noise noise{0x6d75'7369};
    for (std::size_t bar = 0; bar < kTune.size(); ++bar) {
        const double barBeat = static_cast<double>(bar) * kBeatsPerBar;
        addMelody(mix, barBeat, bar, kTune[bar].melody);
        addHarmony(mix, barBeat, bar, kTune[bar].chords);
        addDrums(mix, barBeat, bar, noise);
    }
    return mix.folded(loop);
}

} // namespace kerb::soundmaker
