// List helpers of the framework: the in-place shuffle that the level, the
// shuffle booster and the race use, weighted random picks, bucket labels and
// the checks of weight and bucket tables, random samples, and filters that
// keep only what has not been destroyed. Draws come from the run's generator.
#pragma once

#include "engine/core/handle.hpp"
#include "framework/shared_random.hpp"

#include <iterator>
#include <ranges>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>

namespace Vandrel::EnumerableExtensions {

// Forward Fisher-Yates: each item i swaps with one drawn from i to the end.
template <std::ranges::random_access_range R> void Shuffle(R&& ts) {
    const auto n = static_cast<int>(std::ranges::size(ts));
    if (n < 2) return;
    auto& random = detail::SharedRandom();
    auto first = std::ranges::begin(ts);
    for (int i = 0; i < n - 1; ++i) {
        const int j = random.rangeInclusive(i, n - 1);
        using std::swap;
        swap(first[i], first[j]);
    }
}

// A weighted pick: index i comes with a chance of rates[i] over the sum of the
// positive rates. -1 when no rate is positive.
int GetRandomIndex(std::span<const float> rates);
int GetRandomIndex(std::span<const int> rates);

// False, with an error logged, when a rate is negative.
bool IsValidRates(std::span<const float> rates);
bool IsValidRates(std::span<const int> rates);

// The label of the bucket that holds `param`, for ascending limits: "0~10",
// then "10~20" (whole numbers: "11~20"), and "20~" past the last limit.
std::string GetGroupName(std::span<const float> groups, float param);
std::string GetGroupName(std::span<const int> groups, int param);

// Limits must be non-negative, distinct and strictly ascending; the first
// broken rule is logged.
bool IsValidGroups(std::span<const float> groups);
bool IsValidGroups(std::span<const int> groups);

// An element at a uniformly drawn index; an empty range is a usage error.
template <std::ranges::sized_range R> decltype(auto) Sample(R&& em) {
    const auto n = static_cast<int>(std::ranges::size(em));
    if (n == 0) throw std::out_of_range("Sample of an empty sequence");
    return *std::ranges::next(std::ranges::begin(em), detail::SharedRandom().rangeExclusive(0, n));
}

// As Sample, but an empty range gives the element type's default value.
template <std::ranges::sized_range R> auto SampleOrDefault(R&& em) {
    using T = std::ranges::range_value_t<R>;
    if (std::ranges::empty(em)) return T{};
    return T(Sample(em));
}

// Lazy filters, in input order, of handles whose targets still exist.
template <std::ranges::viewable_range R> auto AliveObjects(R&& objects) {
    return std::views::filter(std::forward<R>(objects), [](const auto& h) { return h.alive(); });
}
// A component's handle empties with its own destruction and with its object's.
template <std::ranges::viewable_range R> auto Alives(R&& components) {
    return AliveObjects(std::forward<R>(components));
}

} // namespace Vandrel::EnumerableExtensions
