// The run's one random generator. Draws are defined here, not by the standard
// library's distributions, so a seed gives the same game on every build.
#pragma once

#include <cstdint>
#include <random>

namespace kerb::engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void seed(std::uint64_t s) { engine_.seed(s); }

    // Uniform in [0, 1), 53 bits.
    double next01() { return static_cast<double>(engine_() >> 11U) * (1.0 / 9007199254740992.0); }
    // Uniform in [0, 1], both ends included.
    double nextInclusive01() { return static_cast<double>(engine_() >> 11U) * (1.0 / 9007199254740991.0); }
    // Uniform integer in [min, max], both ends included.
    int rangeInclusive(int min, int max);
    // Uniform integer in [min, max), max excluded; min when the range is empty.
    int rangeExclusive(int min, int max) { return max <= min ? min : rangeInclusive(min, max - 1); }
    // Uniform float in [min, max], both ends included.
    float rangeFloat(float min, float max) {
        return min + static_cast<float>(nextInclusive01()) * (max - min);
    }
    std::uint64_t raw() { return engine_(); }

  private:
    std::mt19937_64 engine_;
};

inline int Random::rangeInclusive(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // Rejection sampling keeps the draw unbiased.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r = 0;
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

} // namespace kerb::engine
