// What a tween animates. The tween owns the clock and the easing; its driver
// turns the eased progress into values and hands them to the target's setter.
#pragma once

namespace kerb::engine {

class TweenDriver {
  public:
    TweenDriver() = default;
    TweenDriver(const TweenDriver&) = delete;
    TweenDriver& operator=(const TweenDriver&) = delete;
    virtual ~TweenDriver() = default;

    // Called once, when the tween starts: reads whatever the target is at.
    virtual void begin() {}
    // The distance from the start to the end, once begun; a speed-based tween divides it by its speed.
    [[nodiscard]] virtual double distance() const { return 0; }
    // Shows the target at eased progress `eased`, `cycle` whole changes further on (incremental loops).
    virtual void apply(float eased, float cycle) = 0;

    // Values are rounded to whole numbers.
    bool snapping = false;
};

} // namespace kerb::engine
