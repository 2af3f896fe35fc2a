// Frame times gathered over a run and reported as benchmark counters: the
// mean, the 99th percentile and the worst, and how many frames took longer
// than a budget.
#pragma once

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace kerb::bench {

class FrameStats {
  public:
    void add(double ms) { samples_.push_back(ms); }
    [[nodiscard]] bool empty() const { return samples_.empty(); }
    [[nodiscard]] double mean() const;
    [[nodiscard]] double percentile(double p) const;
    [[nodiscard]] double max() const;
    [[nodiscard]] int over(double budgetMs) const;

    // Adds `<name>_ms` (mean), `<name>_p99` and `<name>_max` to the counters.
    void report(benchmark::State& state, const std::string& name) const;

  private:
    std::vector<double> samples_;
};

} // namespace kerb::bench
