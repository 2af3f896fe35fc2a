// A small text notation for the tune, so the music reads as a score rather than as numbers:
// a bar of melody is "G5:1 E5:.5 r:.5 ..." (note or rest, then beats), and a bar's harmony is
// one chord symbol or a few, sharing the bar evenly ("C", "Am", "F G", "G7").
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

namespace kerb::soundmaker {

// A slip in the written score: an unknown note or chord, or a bar of the wrong length.
class ScoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Note {
    double beat;  // from the start of its bar
    double beats; // how long
    int midi;
};

struct Chord {
    double beat;
    double beats;
    int root;               // pitch class, 0 for C
    std::vector<int> tones; // pitch classes, the root first
};

// The notes of a bar of `beatsPerBar` beats; throws ScoreError unless they fill it exactly.
[[nodiscard]] std::vector<Note> parseMelody(std::string_view bar, double beatsPerBar);
[[nodiscard]] std::vector<Chord> parseChords(std::string_view bar, double beatsPerBar);

} // namespace kerb::soundmaker
