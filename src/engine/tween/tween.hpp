// One tween: a driver (what changes) played by the shared clock with an easing,
// either for a number of seconds or, speed-based, at a number of units per second.
#pragma once

#include "engine/tween/driver.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/playable.hpp"

#include <memory>

namespace kerb::engine {

class Tween final : public Playable {
  public:
    // Without a driver the tween is a timer: only its callbacks do anything.
    Tween(TweenManager& manager, std::unique_ptr<TweenDriver> driver, float duration);

    void setEase(Ease ease) { ease_ = ease; }
    [[nodiscard]] Ease ease() const { return ease_; }
    // The duration given at creation is read as a speed, in units per second;
    // the duration is the distance divided by it, measured when the tween
    // starts. A speed of 0 or less takes no time. Not for tweens in a sequence,
    // whose place in the timeline is fixed beforehand: there it stays seconds.
    void setSpeedBased(bool on);
    void setSnapping(bool on);
    // Seconds of one loop; for a speed-based tween known once it has started.
    [[nodiscard]] double duration() const { return duration_; }

  protected:
    [[nodiscard]] double loopDuration() const override { return duration_; }
    void begin() override;
    void render(int loop, double inLoop, bool silent) override;

  private:
    friend class Sequence;
    // The whole changes made by one play through all loops, for a sequence's incremental loops.
    [[nodiscard]] int netCycles() const;

    std::unique_ptr<TweenDriver> driver_;
    double duration_;
    double given_;
    Ease ease_ = defaultEase;
    bool speedBased_ = false;
    int sequenceCycle_ = 0;
};

} // namespace kerb::engine
