/*
 * Runs a playable's clock in one of two ways: `update` advances a top-level one by elapsed time,
 * while `goTo` places a nested one at a point of its parent's timeline. Both start it when its
 * delay is over and then move it with `forwardTo` or, for a nested one going back, `backwardTo`,
 * which render and fire callbacks. A callback may kill the playable, so `killed_` is checked again
 * before going on.
 */
#include "engine/tween/playable.hpp"

#include "engine/tween/sequence.hpp"
#include "engine/tween/tween_manager.hpp"

#include <algorithm>
#include <climits>

namespace kerb::engine {

void Playable::setDelay(float seconds) {
    delay_ = std::max(0.0F, seconds);
    // Once started, a new delay no longer affects `update`, but `goTo` and `span` still count it.
    if (!started_) delayLeft_ = delay_;
    structureChanged();
}

void Playable::setLoops(int count, LoopType type) {
    loops_ = count < 0 ? -1 : std::max(1, count);
    loopType_ = type;
    structureChanged();
}

void Playable::setOwner(Watch owner) {
    owner_ = std::move(owner);
    hasOwner_ = true;
}

void Playable::pause() {
    if (!parent_) paused_ = true;
}

bool Playable::paused() const {
    return parent_ ? parent_->paused() : paused_;
}

bool Playable::ownersAlive() const {
    return !hasOwner_ || owner_.alive();
}

void Playable::kill(bool complete) {
    if (killed_ || parent_) return;
    const auto hold = manager_->hold();
    if (!ownersAlive()) {
        markKilled(true);
        return;
    }
    if (complete) {
        // The delay is skipped; an endless one ends the loop it is in.
        if (!started_ && !start()) return;
        const int last = loops_ < 0 ? loop_ : lastLoop();
        const double end = (static_cast<double>(last) + 1) * loopDuration();
        forwardTo(end, last, false);
        if (killed_) return;
    }
    markKilled(false);
}

void Playable::markKilled(bool silent) {
    if (killed_) return;
    // Set before `onKill` fires, so a kill made from that callback returns at once.
    killed_ = true;
    life_.end();
    if (!silent) fire(onKill);
}

void Playable::update(double seconds) {
    if (killed_ || paused_) return;
    if (!ownersAlive()) {
        markKilled(true);
        return;
    }
    double dt = std::max(0.0, seconds * timeScale_);
    if (!started_) {
        if (delayLeft_ > dt) {
            delayLeft_ -= dt;
            return;
        }
        // Time beyond the delay is played at once: with 0.5 s left, a step of 0.8 s starts it 0.3
        // s in.
        dt -= delayLeft_;
        delayLeft_ = 0;
        if (!start()) return;
    }
    if (forwardTo(std::max(position_, 0.0) + dt, lastLoop(), false)) markKilled(false);
}

void Playable::goTo(double x, bool silent) {
    if (x == lastX_) return;
    const bool forward = x > lastX_;
    lastX_ = x;
    if (x < delay_) {
        // Back inside its delay: it shows its start again.
        if (!forward && position_ > 0) backwardTo(0, silent);
        return;
    }
    if (!started_ && !start()) return;
    const double p = x - delay_;
    if (forward || position_ < 0) {
        forwardTo(p, lastLoop(), silent);
    } else {
        backwardTo(p, silent);
    }
}

void Playable::rewindMark() {
    // Being below 0, these marks make the next `goTo` run forward from loop 0. `started_` is left
    // alone, so a playable that has started does not run `begin` and `onStart` again.
    lastX_ = -1;
    position_ = -1;
    loop_ = 0;
}

double Playable::span() const {
    return delay_ + loopDuration() * (loops_ < 0 ? 1 : loops_);
}

int Playable::lastLoop() const {
    if (loops_ < 0) return parent_ ? 0 : INT_MAX;
    return loops_ - 1;
}

bool Playable::start() {
    started_ = true;
    begin();
    fire(onStart);
    return !killed_;
}

bool Playable::forwardTo(double target, int lastLoop, bool silent) {
    const double d = loopDuration();
    if (position_ < 0) loop_ = 0;
    if (d <= 0) {
        // Of no length: it is at its end at once, whatever its loops.
        const bool first = position_ < 0;
        render(0, 0, silent);
        position_ = 0;
        if (silent || killed_) return !killed_ && first;
        fire(onUpdate);
        if (!first || killed_) return false;
        fire(onStepComplete);
        if (!killed_) fire(onComplete);
        return !killed_;
    }
    // Widened before adding 1, since an endless top-level playable passes INT_MAX here and an int
    // would overflow.
    const double end = (static_cast<double>(lastLoop) + 1) * d;
    target = std::min(target, end);
    // Keeps completion to one report: a move that begins at the end returns false.
    const bool wasBeforeEnd = position_ < end;
    // Three loops of 2 s moved from 0 to 5 show the ends of loops 0 and 1, then loop 2 at 1 s. The
    // end of the last loop is left to the code below, which also reports completion.
    while (loop_ < lastLoop && target >= (loop_ + 1) * d) {
        render(loop_, d, silent);
        if (killed_) return false;
        if (!silent) fire(onStepComplete);
        if (killed_) return false;
        ++loop_;
    }
    render(loop_, target - loop_ * d, silent);
    position_ = target;
    if (killed_) return false;
    if (!silent) fire(onUpdate);
    if (killed_ || target < end || !wasBeforeEnd) return false;
    if (!silent) {
        fire(onStepComplete);
        if (!killed_) fire(onComplete);
    }
    return !killed_;
}

void Playable::backwardTo(double target, bool silent) {
    const double d = loopDuration();
    target = std::max(0.0, target);
    // At the very end the division gives one loop too many: with three loops of 2 s, 6 / 2 = 3 is
    // held to 2, shown 2 s in.
    const int loop = d > 0 ? std::min(static_cast<int>(target / d), lastLoop()) : 0;
    render(loop, d > 0 ? target - loop * d : 0, silent);
    loop_ = loop;
    position_ = target;
    if (!silent && !killed_) fire(onUpdate);
}

void Playable::fire(Callback& callback) {
    if (!callback) return;
    // Run a moved-out copy, so that a callback may replace itself or kill its tween.
    Callback running;
    running.swap(callback);
    running();
    // A callback set meanwhile stays; otherwise the old one goes back for the next firing.
    if (!callback) callback.swap(running);
}

void Playable::structureChanged() const {
    if (parent_) parent_->invalidateLayout();
}

} // namespace kerb::engine
