#include "engine/anim/playhead.hpp"

#include <algorithm>
#include <cmath>

namespace kerb::engine::anim {

namespace {

// Passes reported in one step at the most; the frame clock caps a step well below this.
constexpr double maxPassesPerStep = 64;

void fire(const Playhead::Listener& listener, const ClipEvent& e) {
    if (listener.event) listener.event(e);
}

// A step from `from` to `to` passes `at`; the first step also takes its own start.
bool reached(double at, double from, double to, bool first) {
    return (at > from || (first && at >= from)) && at <= to;
}

} // namespace

void Playhead::advance(double seconds, const Listener& listener) {
    if (!clip_) return;
    const double length = clip_->length;
    const double from = elapsed_;
    const bool first = !begun_;
    begun_ = true;
    seconds = std::max(seconds, 0.0);

    if (!loop_ || length <= 0) {
        const double end = std::max(length, 0.0);
        const double to = std::min(from + seconds, end);
        for (const ClipEvent& e : clip_->events)
            if (reached(e.time, from, to, first)) fire(listener, e);
        if (from < end || first)
            if (to >= end && listener.passEnd) listener.passEnd();
        elapsed_ = to;
        return;
    }

    const double to = std::min(from + seconds, from + length * maxPassesPerStep);
    for (double pass = std::floor(from / length); pass * length <= to; ++pass) {
        const double start = pass * length;
        for (const ClipEvent& e : clip_->events) {
            const double at = start + e.time;
            if (e.time < length && reached(at, from, to, first)) fire(listener, e);
        }
        const double end = start + length;
        if (end > from && end <= to) {
            // An event at the very end of a looping clip belongs to the end of its pass.
            for (const ClipEvent& e : clip_->events)
                if (e.time >= length) fire(listener, e);
            if (listener.passEnd) listener.passEnd();
        }
    }
    elapsed_ = to;
}

void Playhead::seek(double seconds) {
    elapsed_ = std::max(seconds, 0.0);
    if (clip_ && (!loop_ || clip_->length <= 0))
        elapsed_ = std::min(elapsed_, std::max<double>(clip_->length, 0));
    begun_ = elapsed_ > 0;
}

double Playhead::clipTime() const {
    if (!clip_ || clip_->length <= 0) return 0;
    if (!loop_) return std::min<double>(elapsed_, clip_->length);
    return std::fmod(elapsed_, static_cast<double>(clip_->length));
}

double Playhead::normalizedTime() const {
    if (!clip_ || clip_->length <= 0) return begun_ ? 1 : 0;
    return elapsed_ / clip_->length;
}

bool Playhead::finished() const {
    if (!clip_) return true;
    return !loop_ && begun_ && elapsed_ >= std::max<double>(clip_->length, 0);
}

} // namespace kerb::engine::anim
