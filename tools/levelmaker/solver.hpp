// Finding a winning tap order, and how often two kinds of player win: one who taps at random, and one who
// thinks a few taps ahead but now and then takes a lesser car.
//
// The search is depth first over the settled states of the rules, remembering every state it has found
// lost. At each state it tries first the cars whose colour the waiting guests need soonest (after what
// the parked cars' free seats already cover), and among those the cars that stand in more other cars'
// way. It gives up after a budget of taps.
#pragma once

#include "rules.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace levelmaker {

struct SolveResult {
    std::optional<std::vector<Move>> taps; // none when no win was found
    std::uint64_t tried = 0;               // taps tried
    bool exhausted = false;                // the budget ran out before the search ended
};

[[nodiscard]] SolveResult solve(const Rules& rules, std::uint64_t budget = 4'000'000);

// Plays `taps` from the start; the status reached (Playing when taps run out early, Lost when a tap is
// not one the state offers).
[[nodiscard]] Status replay(const Rules& rules, const std::vector<Move>& taps);

// The share of `games` games won by tapping, each time, one of the cars that can be sent off, drawn
// uniformly; seeded, so the same seed gives the same share.
[[nodiscard]] double randomWinRate(const Rules& rules, int games, std::uint64_t seed);

// Orders `options` as the search tries them: the colour the waiting guests need soonest first, then the car
// that stands in most other cars' way.
void rankMoves(const Rules& rules, const State& s, std::vector<Move>& options);

// A player who ranks the cars as the search does, slips to the next-ranked car with the chance `slip` (and
// from there again, and so on), and, where the car picked loses within `lookahead` taps whatever follows,
// takes the first car from there on (then from the top) that does not.
struct ThinkingPlayer {
    double slip = 0.2;
    int lookahead = 3;
};

// The share of `games` seeded games such a player wins.
[[nodiscard]] double thinkingWinRate(const Rules& rules, int games, std::uint64_t seed,
                                     const ThinkingPlayer& player = {});

} // namespace levelmaker
