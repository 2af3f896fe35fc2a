#include "solver.hpp"

#include <algorithm>
#include <limits>
#include <random>
#include <unordered_set>

namespace levelmaker {

namespace {

// For each colour, how far back in the queue the first guest stands whom no parked car's free seat covers.
std::array<int, kColors> needs(const Rules& rules, const State& s) {
    std::array<int, kColors> free{};
    for (std::size_t k = 0; k < s.parkedCount; ++k)
        free[static_cast<std::size_t>(s.parked[k].color)] += s.parked[k].seats - s.parked[k].taken;
    std::array<int, kColors> first;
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

class Search {
  public:
    Search(const Rules& rules, std::uint64_t budget) : rules_(rules), budget_(budget) {}

    bool run(const State& s) {
        if (rules_.status(s) == Status::Won) return true;
        if (lost_.contains(s.hash())) return false;
        std::vector<Move> options = rules_.moves(s);
        const auto need = needs(rules_, s);
        const auto score = [&](const Move& m) {
            const int blocks = m.kind == Move::Kind::Lot ? rules_.blocks(m.index) : 0;
            return std::pair{need[static_cast<std::size_t>(rules_.colorOf(m))], -blocks};
        };
        std::ranges::stable_sort(options, {}, score);
        for (const Move& m : options) {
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
        if (rules.status(s) != Status::Playing) return Status::Lost;
        const auto options = rules.allMoves(s);
        const auto same = [&](const Move& o) {
            return o.kind == m.kind && o.index == m.index && o.queue == m.queue;
        };
        if (std::ranges::none_of(options, same)) return Status::Lost;
        s = rules.apply(s, m);
    }
    return rules.status(s);
}

double randomWinRate(const Rules& rules, int games, std::uint64_t seed) {
    if (games <= 0) return 0;
    int wins = 0;
    for (int g = 0; g < games; ++g) {
        std::mt19937_64 random(seed * 0x9E3779B97F4A7C15ULL + static_cast<std::uint64_t>(g));
        State s = rules.start();
        Status status = rules.status(s);
        while (status == Status::Playing) {
            const auto options = rules.allMoves(s);
            std::uniform_int_distribution<std::size_t> pick(0, options.size() - 1);
            s = rules.apply(s, options[pick(random)]);
            status = rules.status(s);
        }
        if (status == Status::Won) ++wins;
    }
    return static_cast<double>(wins) / games;
}

} // namespace levelmaker
