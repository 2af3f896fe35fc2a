// The clocks of one run: scaled game time, unscaled real time, the fixed step,
// the wall clock and the uptime clock. Nothing in the engine reads a system
// clock directly; the frame loop is handed the real time that passed, so a
// test can run at a virtual 60 frames a second.
#pragma once

#include <cstdint>

namespace kerb::engine {

struct Time {
    double time = 0;             // scaled seconds since start
    double unscaledTime = 0;     // real seconds since start
    double fixedTime = 0;        // scaled seconds of completed fixed steps
    float deltaTime = 0;         // scaled seconds of this frame
    float unscaledDeltaTime = 0; // real seconds of this frame
    float fixedDeltaTime = 1.0F / 60.0F;
    float maximumDeltaTime = 1.0F / 3.0F; // a long stall counts as this much game time
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    // Frames a second the main loop aims at; 0 runs as fast as the display allows.
    int targetFrameRate = 0;
    bool inFixedStep = false;
};

// The wall clock and time zone, injected so that the same inputs give the same game.
class WallClock {
  public:
    virtual ~WallClock() = default;
    [[nodiscard]] virtual std::int64_t nowUnixMillis() const = 0;
    // Seconds east of UTC in force at the given instant.
    [[nodiscard]] virtual int utcOffsetSeconds(std::int64_t unixSeconds) const = 0;
};

class SystemWallClock final : public WallClock {
  public:
    [[nodiscard]] std::int64_t nowUnixMillis() const override;
    [[nodiscard]] int utcOffsetSeconds(std::int64_t unixSeconds) const override;
};

// A wall clock that only moves when told: by the frames that run, and by jumps.
class VirtualWallClock final : public WallClock {
  public:
    explicit VirtualWallClock(std::int64_t startUnixMillis, int utcOffset = 0)
        : now_(startUnixMillis), offset_(utcOffset) {}
    [[nodiscard]] std::int64_t nowUnixMillis() const override { return now_; }
    [[nodiscard]] int utcOffsetSeconds(std::int64_t /*unixSeconds*/) const override { return offset_; }
    void advanceMillis(std::int64_t ms) { now_ += ms; }
    void set(std::int64_t unixMillis) { now_ = unixMillis; }

  private:
    std::int64_t now_;
    int offset_;
};

// Real seconds on a clock that keeps running while the app is in the
// background and while the machine sleeps, for spans that must follow the
// world outside (how long ago a server told the time). The frames' real time
// stands still in both cases. Only the difference of two readings means
// anything.
class UptimeClock {
  public:
    virtual ~UptimeClock() = default;
    [[nodiscard]] virtual double nowSeconds() const = 0;
};

// The system's: the time since boot, suspension included (Linux's
// CLOCK_BOOTTIME; the monotonic clock where there is none).
class SystemUptimeClock final : public UptimeClock {
  public:
    [[nodiscard]] double nowSeconds() const override;
};

// An uptime clock that only moves when told: by the frames that run, and by
// the time the app spends away.
class VirtualUptimeClock final : public UptimeClock {
  public:
    [[nodiscard]] double nowSeconds() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }

  private:
    double now_ = 0;
};

} // namespace kerb::engine
