/*
 * Does weighted picks and bucket labels over plain number lists, with one set of templates behind
 * both the float and the int entry points. The checks log an error and return false. The pick and
 * the labelling do not call them, so a caller with unverified tables runs IsValidRates or
 * IsValidGroups first.
 */
#include "framework/enumerable_extensions.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace Vandrel::EnumerableExtensions {

namespace {

constexpr const char* negativeValue = "配列の中に負の値が存在します。";
constexpr const char* duplicateValue = "配列の中に同じ値が複数存在します。";
constexpr const char* notAscending = "配列が昇順にソートされていません。";

template <class T> int randomIndex(std::span<const T> rates) {
    // Negative rates count as 0 here and are skipped below, so total and sum cover the same items.
    float total = 0;
    for (T rate : rates)
        total += std::max(static_cast<float>(rate), 0.0F);
    if (total <= 0 || rates.empty()) return -1;
    const auto r = static_cast<float>(detail::SharedRandom().nextInclusive01());
    float sum = 0;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const auto rate = static_cast<float>(rates[i]);
        if (rate <= 0) continue;
        sum += rate;
        // Rates 1, 0, 3 have a total of 4: r = 0.25 stops at index 0 and r = 0.5 at index 2.
        // Skipping zero rates keeps r = 0 from choosing one.
        if (total * r <= sum) return static_cast<int>(i);
    }
    return -1; // only through rounding
}

template <class T> bool validRates(std::span<const T> rates) {
    if (std::ranges::any_of(rates, [](T r) { return r < 0; })) {
        spdlog::error(negativeValue);
        return false;
    }
    return true;
}

// `gap` is where the next bucket starts after a limit: 0 for fractions, 1 for whole numbers.
template <class T> std::string groupName(std::span<const T> groups, T param, T gap) {
    T prev = 0;
    for (T limit : groups) {
        if (param <= limit) return fmt::format("{}~{}", prev, limit);
        // With limits 10 and 20, a param of 10 is in the first bucket; 15 gives 11~20 for ints and
        // 10~20 for floats.
        prev = limit + gap;
    }
    return fmt::format("{}~", prev);
}

template <class T> bool validGroups(std::span<const T> groups) {
    if (groups.empty()) return true;
    if (!validRates(groups)) return false;
    // Duplicates are looked for before order, so 10, 20, 10 is reported as a duplicate, not as
    // unsorted.
    for (std::size_t i = 0; i < groups.size(); ++i)
        if (std::count(groups.begin(), groups.end(), groups[i]) > 1) {
            spdlog::error(duplicateValue);
            return false;
        }
    if (std::adjacent_find(groups.begin(), groups.end(), [](T a, T b) { return a >= b; }) != groups.end()) {
        spdlog::error(notAscending);
        return false;
    }
    return true;
}

} // namespace

int GetRandomIndex(std::span<const float> rates) {
    return randomIndex(rates);
}
int GetRandomIndex(std::span<const int> rates) {
    return randomIndex(rates);
}
bool IsValidRates(std::span<const float> rates) {
    return validRates(rates);
}
bool IsValidRates(std::span<const int> rates) {
    return validRates(rates);
}
std::string GetGroupName(std::span<const float> groups, float param) {
    return groupName(groups, param, 0.0F);
}
std::string GetGroupName(std::span<const int> groups, int param) {
    return groupName(groups, param, 1);
}
bool IsValidGroups(std::span<const float> groups) {
    return validGroups(groups);
}
bool IsValidGroups(std::span<const int> groups) {
    return validGroups(groups);
}

} // namespace Vandrel::EnumerableExtensions
