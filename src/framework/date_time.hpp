// A civil date and time as the framework's time helpers take it: 100-nanosecond
// ticks since 0001-01-01 00:00:00 on the proleptic Gregorian calendar. The
// kind says whether the reading was local or universal; nothing converts
// between them, so the reading is always taken at face value.
#pragma once

#include <cstdint>

namespace Vandrel::Scripts {

enum class DateTimeKind { Unspecified, Utc, Local };

class DateTime {
  public:
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    // 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    // `fractionTicks` is the part of a second, in ticks (0 to 9,999,999).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             std::int64_t fractionTicks = 0, DateTimeKind kind = DateTimeKind::Unspecified);
    static constexpr DateTime FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified) {
        DateTime d;
        d.ticks_ = ticks;
        d.kind_ = kind;
        return d;
    }
    // A reading of a clock that counts milliseconds since 1970-01-01 00:00:00
    // (add the time zone's offset first for a local reading).
    static DateTime FromUnixMillis(std::int64_t millis, DateTimeKind kind = DateTimeKind::Unspecified);

    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
    [[nodiscard]] constexpr DateTimeKind Kind() const { return kind_; }

  private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

} // namespace Vandrel::Scripts
