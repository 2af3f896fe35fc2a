/*
 * Converts between DateTime and the saves' text with fixed separators and no locale. Writing
 * splits the ticks into days and seconds of the day and lets std::chrono find the calendar date;
 * reading takes the fields in order through Reader, then checks them against the calendar and the
 * clock.
 */
#include "data/invariant_time.hpp"

#include <charconv>
#include <chrono>
#include <fmt/format.h>

namespace kerb::data {

using Vandrel::Scripts::DateTime;

namespace {

constexpr std::int64_t secondsPerDay = 86'400;

// Reads a number of `minDigits` to `maxDigits` digits, then the separator (none at the end).
class Reader {
  public:
    explicit Reader(std::string_view text) : rest_(text) {}

    std::optional<int> number(std::size_t minDigits, std::size_t maxDigits, char separator) {
        std::size_t digits = 0;
        // Counts one digit past the maximum, so a number that is too long is refused and not cut:
        // with a maximum of 2, "123" counts 3 and fails.
        while (digits < rest_.size() && digits <= maxDigits && rest_[digits] >= '0' && rest_[digits] <= '9')
            ++digits;
        if (digits < minDigits || digits > maxDigits) return std::nullopt;
        int value = 0;
        std::from_chars(rest_.data(), rest_.data() + digits, value);
        rest_.remove_prefix(digits);
        if (separator != '\0') {
            if (rest_.empty() || rest_.front() != separator) return std::nullopt;
            rest_.remove_prefix(1);
        }
        return value;
    }
    [[nodiscard]] bool done() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

} // namespace

std::string InvariantText(const DateTime& dateTime) {
    const std::int64_t ticks = dateTime.Ticks() - DateTime::UnixEpochTicks;
    std::int64_t seconds = ticks / DateTime::TicksPerSecond;
    // Division rounds toward zero, so a part second before 1970 has to be moved down. One tick
    // before the epoch gives 0, then -1; below, that becomes day -1 and second 86,399, which
    // prints as 12/31/1969 23:59:59.
    if (ticks % DateTime::TicksPerSecond < 0) --seconds;
    std::int64_t days = seconds / secondsPerDay;
    std::int64_t ofDay = seconds % secondsPerDay;
    if (ofDay < 0) {
        --days;
        ofDay += secondsPerDay;
    }
    const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{days}}};
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()), static_cast<int>(date.year()), ofDay / 3600,
                       ofDay / 60 % 60, ofDay % 60);
}

std::optional<DateTime> ParseInvariant(std::string_view text, Vandrel::Scripts::DateTimeKind kind) {
    Reader reader(text);
    const auto month = reader.number(1, 2, '/');
    // Each field is read only if the one before it was, so a failure anywhere leaves second empty
    // and a single test covers all six.
    const auto day = month ? reader.number(1, 2, '/') : std::nullopt;
    const auto year = day ? reader.number(4, 4, ' ') : std::nullopt;
    const auto hour = year ? reader.number(1, 2, ':') : std::nullopt;
    const auto minute = hour ? reader.number(2, 2, ':') : std::nullopt;
    const auto second = minute ? reader.number(2, 2, '\0') : std::nullopt;
    if (!second || !reader.done()) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year(*year),
                                           std::chrono::month(static_cast<unsigned>(*month)),
                                           std::chrono::day(static_cast<unsigned>(*day))};
    // ok() refuses days the month does not have, such as 02/30.
    if (!date.ok() || *hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return DateTime(*year, *month, *day, *hour, *minute, *second, 0, kind);
}

} // namespace kerb::data
