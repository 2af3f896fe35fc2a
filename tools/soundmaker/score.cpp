/*
 * Turns one bar of text into timed notes or chords. Both parsers split the bar at spaces and read
 * the pitch letter with the same helper; melody words then give an octave and a length, while
 * chords get equal shares of the bar. A word that does not parse throws ScoreError quoting the
 * whole bar, so no partial result comes back.
 */
#include "score.hpp"

#include <charconv>
#include <cmath>
#include <string>

namespace kerb::soundmaker {

namespace {

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(text.find(' ', start), text.size());
        out.push_back(text.substr(start, end - start));
        at = end;
    }
    return out;
}

[[noreturn]] void fail(std::string_view what, std::string_view where) {
    throw ScoreError(std::string(what) + " in \"" + std::string(where) + "\"");
}

// A letter with an optional sharp or flat; `rest` is left pointing past it.
int pitchClass(std::string_view& rest, std::string_view where) {
    // A letter's index is its semitones above C, with dots holding the places of the black keys: D
    // is 2, F is 5.
    static constexpr std::string_view kLetters = "C.D.EF.G.A.B";
    const std::size_t letter = rest.empty() ? std::string_view::npos : kLetters.find(rest.front());
    if (letter == std::string_view::npos || rest.front() == '.') fail("no note letter", where);
    int pc = static_cast<int>(letter);
    rest.remove_prefix(1);
    if (!rest.empty() && (rest.front() == '#' || rest.front() == 'b')) {
        pc += rest.front() == '#' ? 1 : -1;
        rest.remove_prefix(1);
    }
    // Keeps the result in 0..11: Cb is -1 and becomes 11, B# is 12 and becomes 0.
    return (pc + 12) % 12;
}

double number(std::string_view text, std::string_view where) {
    // from_chars takes ".5" only with a leading digit.
    const std::string padded = text.starts_with('.') ? "0" + std::string(text) : std::string(text);
    double value = 0.0;
    const auto [end, error] = std::from_chars(padded.data(), padded.data() + padded.size(), value);
    // The whole text must be used up, so "1x" fails, as do zero and negative lengths.
    if (error != std::errc{} || end != padded.data() + padded.size() || value <= 0.0)
        fail("a bad length", where);
    return value;
}

void checkFilled(double beats, double beatsPerBar, std::string_view bar) {
    // Lengths such as .1 have no exact binary form, so their sum is compared with a small
    // tolerance.
    if (std::abs(beats - beatsPerBar) > 1e-9) fail("a bar of " + std::to_string(beats) + " beats", bar);
}

} // namespace

std::vector<Note> parseMelody(std::string_view bar, double beatsPerBar) {
    std::vector<Note> notes;
    double beat = 0.0;
    for (std::string_view word : words(bar)) {
        const std::size_t colon = word.find(':');
        if (colon == std::string_view::npos) fail("a note without a length", bar);
        std::string_view name = word.substr(0, colon);
        const double beats = number(word.substr(colon + 1), bar);
        // A rest adds no note but still moves the beat on.
        if (name != "r") {
            const int pc = pitchClass(name, bar);
            if (name.size() != 1 || name.front() < '0' || name.front() > '9')
                fail("a note without an octave", bar);
            // MIDI puts C4 at 60, hence the octave plus one: G5 is 12 * 6 + 7 = 79.
            notes.push_back({beat, beats, 12 * (name.front() - '0' + 1) + pc});
        }
        beat += beats;
    }
    checkFilled(beat, beatsPerBar, bar);
    return notes;
}

std::vector<Chord> parseChords(std::string_view bar, double beatsPerBar) {
    const std::vector<std::string_view> symbols = words(bar);
    if (symbols.empty()) fail("no chord", bar);
    const double beats = beatsPerBar / static_cast<double>(symbols.size());
    std::vector<Chord> chords;
    for (std::string_view symbol : symbols) {
        std::string_view rest = symbol;
        const int root = pitchClass(rest, bar);
        std::vector<int> intervals;
        if (rest.empty())
            intervals = {0, 4, 7};
        else if (rest == "m")
            intervals = {0, 3, 7};
        else if (rest == "7")
            intervals = {0, 4, 7, 10};
        else
            fail("an unknown chord", bar);
        // The count of chords so far is this chord's index: with "F G" in four beats, F starts at
        // 0 and G at 2.
        Chord chord{beats * static_cast<double>(chords.size()), beats, root, {}};
        // Tones wrap within the octave, so G7 holds 7, 11, 2, 5.
        for (int i : intervals)
            chord.tones.push_back((root + i) % 12);
        chords.push_back(std::move(chord));
    }
    return chords;
}

} // namespace kerb::soundmaker
