/*
 * Turns a position within a loop into an eased value for the driver, together with a cycle count
 * that lets incremental loops build on one another.
 */
#include "engine/tween/tween.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace kerb::engine {

Tween::Tween(TweenManager& manager, std::unique_ptr<TweenDriver> driver, float duration)
    : Playable(manager), driver_(std::move(driver)), duration_(std::max(0.0F, duration)), given_(duration) {}

void Tween::setSpeedBased(bool on) {
    if (on && nested()) spdlog::warn("tween: speed-based timing is ignored inside a sequence");
    speedBased_ = on;
}

void Tween::setSnapping(bool on) {
    if (driver_) driver_->snapping = on;
}

void Tween::begin() {
    if (driver_) driver_->begin();
    // Runs after the driver's begin(), since a value driver measures distance from the start read
    // there; 20 units at a speed of 5 take 4 seconds.
    if (speedBased_ && !nested()) duration_ = given_ > 0 && driver_ ? driver_->distance() / given_ : 0;
}

void Tween::render(int loop, double inLoop, bool /*silent*/) {
    if (!driver_) return;
    double t = duration_ > 0 ? inLoop / duration_ : 1;
    if (loopType() == LoopType::Yoyo && loop % 2 == 1) t = 1 - t;
    // In sequence cycle 2, a tween with 3 incremental loops is at cycle 2 * 3 + 1 = 7 during its
    // loop 1.
    const int cycle = sequenceCycle_ * netCycles() + (loopType() == LoopType::Incremental ? loop : 0);
    driver_->apply(evaluate(ease_, static_cast<float>(t)), static_cast<float>(cycle));
}

int Tween::netCycles() const {
    const int plays = loops() < 0 ? 1 : loops();
    switch (loopType()) {
    case LoopType::Incremental:
        return plays;
    case LoopType::Yoyo:
        // An even number of yoyo plays ends at the start, a net change of 0.
        return plays % 2;
    case LoopType::Restart:
        return 1;
    }
    return 1;
}

} // namespace kerb::engine
