/*
 * Searches for a winning tap order and plays seeded games to estimate how often a player wins. All
 * of it steps through states by asking the rules for the moves, applying one and reading the
 * status. The search and the thinking player share one ranking, so a change to it shifts both the
 * solutions found and the measured win rates. Each game draws from its own generator, while the
 * look ahead's memory is shared by the games of one call.
 */
#include "solver.hpp"

#include <algorithm>
#include <limits>
#include <random>
#include <unordered_map>
#include <unordered_set>

namespace levelmaker {

namespace {

// For each colour, how far back in the queue the first guest stands whom no parked car's free seat covers.
std::array<int, kColors> needs(const Rules& rules, const State& s) {
    // Seats are handed out from the front of the queue. With a red car parked that has 3 free
    // seats and five reds waiting first, guests 0 to 2 use them up and red's need is 3.
    std::array<int, kColors> free{};
    for (std::size_t k = 0; k < s.parkedCount; ++k)
        free[static_cast<std::size_t>(s.parked[k].color)] += s.parked[k].seats - s.parked[k].taken;
    std::array<int, kColors> first;
    // A colour whose waiting guests are all covered, or that has none, keeps the maximum and so
    // ranks last.
    first.fill(std::numeric_limits<int>::max());
    const auto& guests = rules.guests();
    for (std::size_t g = s.front; g < guests.size(); ++g) {
        const auto c = static_cast<std::size_t>(guests[g]);
        if (free[c] > 0)
            --free[c];
        else if (first[c] == std::numeric_limits<int>::max())
            first[c] = static_cast<int>(g - s.front);
    }
    return first;
}

} // namespace

void rankMoves(const Rules& rules, const State& s, std::vector<Move>& options) {
    const auto need = needs(rules, s);
    const auto score = [&](const Move& m) {
        // Only a lot move's index names a lot car; for a garage or belt it indexes another list,
        // so those count as blocking nothing.
        const int blocks = m.kind == Move::Kind::Lot ? rules.blocks(m.index) : 0;
        return std::pair{need[static_cast<std::size_t>(rules.colorOf(m))], -blocks};
    };
    // Pairs compare need first, then the negated count, so more blocking sorts earlier. Stability
    // keeps ties in the order the rules gave, which keeps seeded results repeatable.
    std::ranges::stable_sort(options, {}, score);
}

namespace {

// `path_` holds the taps from the start to the state in hand. A win returns before the pop, so the
// whole winning order is left in it.
class Search {
  public:
    Search(const Rules& rules, std::uint64_t budget) : rules_(rules), budget_(budget) {}

    bool run(const State& s) {
        if (rules_.status(s) == Status::Won) return true;
        if (lost_.contains(s.hash())) return false;
        std::vector<Move> options = rules_.moves(s);
        rankMoves(rules_, s, options);
        for (const Move& m : options) {
            // Once the budget is spent, each caller up the stack also stops here or runs out of
            // options, so the search unwinds without trying more taps.
            if (tried_ >= budget_) {
                exhausted_ = true;
                return false;
            }
            ++tried_;
            const State next = rules_.apply(s, m);
            path_.push_back(m);
            if (rules_.status(next) != Status::Lost && run(next)) return true;
            path_.pop_back();
        }
        // A state counts as lost only when all its moves were searched to the end; after a
        // cut-off, a win below it may just not have been reached.
        if (!exhausted_) lost_.insert(s.hash());
        return false;
    }

    std::vector<Move> path_;
    std::uint64_t tried_ = 0;
    bool exhausted_ = false;

  private:
    const Rules& rules_;
    std::uint64_t budget_;
    std::unordered_set<std::uint64_t> lost_;
};

} // namespace

SolveResult solve(const Rules& rules, std::uint64_t budget) {
    Search search(rules, budget);
    SolveResult result;
    if (search.run(rules.start())) result.taps = search.path_;
    result.tried = search.tried_;
    result.exhausted = search.exhausted_;
    return result;
}

Status replay(const Rules& rules, const std::vector<Move>& taps) {
    State s = rules.start();
    for (const Move& m : taps) {
        // Taps left over once the game has ended make the replay Lost, even if it was already won.
        if (rules.status(s) != Status::Playing) return Status::Lost;
        const auto options = rules.allMoves(s);
        const auto same = [&](const Move& o) {
            // A belt move's x is not compared: belt and queue position identify the car.
            return o.kind == m.kind && o.index == m.index && o.queue == m.queue;
        };
        if (std::ranges::none_of(options, same)) return Status::Lost;
        s = rules.apply(s, m);
    }
    return rules.status(s);
}

namespace {

// The share of `games` seeded games won when `choose(state, options, random)` picks each tap among the
// cars that can be sent off (every belt car on its own when `everyBeltCar`, else one per colour and size).
template <class Choose>
double winRate(const Rules& rules, int games, std::uint64_t seed, bool everyBeltCar, Choose&& choose) {
    if (games <= 0) return 0;
    int wins = 0;
    for (int g = 0; g < games; ++g) {
        // Game g's seed depends only on `seed` and g, so raising `games` keeps the earlier games
        // as they were.
        std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(g));
        State s = rules.start();
        Status status = rules.status(s);
        while (status == Status::Playing) {
            const auto options = everyBeltCar ? rules.allMoves(s) : rules.moves(s);
            s = rules.apply(s, choose(s, options, random));
            status = rules.status(s);
        }
        if (status == Status::Won) ++wins;
    }
    return static_cast<double>(wins) / games;
}

// Whether some `taps` taps from `s` reach a win or a state still playing, remembered per state.
class Lookahead {
  public:
    Lookahead(const Rules& rules, int taps) : rules_(rules), taps_(taps) {}

    bool survives(const State& s) { return survives(s, taps_); }

  private:
    bool survives(const State& s, int taps) {
        const Status status = rules_.status(s);
        if (status != Status::Playing) return status == Status::Won;
        if (taps == 0) return true;
        // The taps left share the key because a state may survive one more tap but not three. The
        // low three bits have room for counts up to 7.
        const std::uint64_t key = s.hash() * 8 + static_cast<std::uint64_t>(taps);
        if (const auto found = known_.find(key); found != known_.end()) return found->second;
        bool any = false;
        for (const Move& m : rules_.moves(s))
            if ((any = survives(rules_.apply(s, m), taps - 1))) break;
        known_.emplace(key, any);
        return any;
    }

    const Rules& rules_;
    int taps_;
    std::unordered_map<std::uint64_t, bool> known_;
};

} // namespace

double randomWinRate(const Rules& rules, int games, std::uint64_t seed) {
    return winRate(rules, games, seed, true, [](const State&, const std::vector<Move>& options, auto& random) {
        return options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random)];
    });
}

double thinkingWinRate(const Rules& rules, int games, std::uint64_t seed, const ThinkingPlayer& player) {
    // One less, because the tap being judged is applied before `survives` is asked.
    Lookahead ahead(rules, player.lookahead - 1);
    return winRate(rules, games, seed, false, [&](const State& s, std::vector<Move> options, auto& random) {
        rankMoves(rules, s, options);
        std::bernoulli_distribution slips(player.slip);
        std::size_t pick = 0;
        // With a slip of 0.2 and three cars, the picks fall 0.8, 0.16 and 0.04; the last car takes
        // what remains.
        while (pick + 1 < options.size() && slips(random))
            ++pick;
        for (std::size_t k = 0; k < options.size(); ++k) {
            // Wraps round the ranking: with four cars and pick 2 the order is 2, 3, 0, 1.
            const Move& m = options[(pick + k) % options.size()];
            if (ahead.survives(rules.apply(s, m))) return m;
        }
        // Every car loses within the look ahead, so the first pick stands.
        return options[pick];
    });
}

} // namespace levelmaker
