/*
 * Works out the figures from the stored samples anew at each call, and gives 0 for all of them
 * when there are none.
 */
#include "frame_stats.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kerb::bench {

double FrameStats::mean() const {
    if (samples_.empty()) return 0;
    return std::accumulate(samples_.begin(), samples_.end(), 0.0) / static_cast<double>(samples_.size());
}

double FrameStats::percentile(double p) const {
    if (samples_.empty()) return 0;
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank, counted from 1 and turned into an index: for p 99 and 50 samples, 49.5 rounds
    // up to 50, so index 49, the largest.
    const auto at = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(sorted.size()))) - 1;
    return sorted[std::min(at, sorted.size() - 1)];
}

double FrameStats::max() const {
    return samples_.empty() ? 0 : *std::max_element(samples_.begin(), samples_.end());
}

int FrameStats::over(double budgetMs) const {
    // A sample equal to the budget is not counted.
    return static_cast<int>(
        std::count_if(samples_.begin(), samples_.end(), [&](double s) { return s > budgetMs; }));
}

void FrameStats::report(benchmark::State& state, const std::string& name) const {
    state.counters[name + "_ms"] = mean();
    state.counters[name + "_p99"] = percentile(99);
    state.counters[name + "_max"] = max();
}

} // namespace kerb::bench
