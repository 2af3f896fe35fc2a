/*
 * Builds a timeline out of steps and plays it by moving a cursor along it. The adders all go
 * through add(), which marks the layout dirty, and layout() later gives the steps their times and
 * sorts an index over them. render() turns a loop and a time into a cursor position, and sweep()
 * fires callbacks and moves child tweens between the old position and the new one.
 */
#include "engine/tween/sequence.hpp"

#include "engine/tween/tween.hpp"

#include <algorithm>
#include <numeric>
#include <spdlog/spdlog.h>

namespace kerb::engine {

void Sequence::append(Tween& tween) {
    add({.kind = StepKind::Play, .tween = &tween});
}

void Sequence::insert(double at, Tween& tween) {
    add({.kind = StepKind::Play, .tween = &tween, .insertedAt = std::max(0.0, at)});
}

void Sequence::appendInterval(double seconds) {
    add({.kind = StepKind::Pause, .length = std::max(0.0, seconds)});
}

void Sequence::appendCallback(Callback callback) {
    add({.kind = StepKind::Call, .callback = std::move(callback)});
}

void Sequence::add(Step step) {
    if (killed()) return;
    if (step.tween) {
        Tween& t = *step.tween;
        if (&t.manager() != &manager() || t.killed() || t.nested() || t.started()) {
            spdlog::warn("sequence: a tween joins only before it starts and only one sequence");
            return;
        }
        if (t.speedBased_) spdlog::warn("tween: speed-based timing is ignored inside a sequence");
        t.parent_ = this;
    }
    steps_.push_back(std::move(step));
    layoutDirty_ = true;
}

double Sequence::duration() const {
    if (layoutDirty_) layout();
    return duration_;
}

void Sequence::layout() const {
    double end = 0;
    for (const Step& s : steps_) {
        // A tween of 2, a pause of 1, then a tween of 4 inserted at 0.5: they start at 0, 2 and
        // 0.5, and end becomes 4.5, where the next appended step goes.
        s.span = s.kind == StepKind::Play ? s.tween->span() : s.length;
        s.at = s.insertedAt.value_or(end);
        end = std::max(end, s.at + s.span);
    }
    duration_ = end;
    order_.resize(steps_.size());
    std::iota(order_.begin(), order_.end(), std::size_t{0});
    // By time; steps at the same time in the order they were added.
    std::ranges::sort(order_, [this](std::size_t a, std::size_t b) {
        return steps_[a].at < steps_[b].at || (steps_[a].at == steps_[b].at && a < b);
    });
    layoutDirty_ = false;
}

void Sequence::render(int loop, double inLoop, bool silent) {
    if (layoutDirty_) layout();
    if (loop != cursorLoop_) {
        if (loopType() == LoopType::Restart) {
            // Going back visits tweens in reverse, so where several move one target the earliest
            // has the last word. The rewind then puts the cursor below 0, so callbacks at 0 fire
            // again.
            sweep(cursor_, 0, true); // back to the start, quietly
            rewindChildren(0);
        } else if (loopType() == LoopType::Incremental) {
            // The loop number reaches the children as sequenceCycle_, so their changes build on
            // the loops before.
            rewindChildren(loop);
        }
        cursorLoop_ = loop;
    }
    const bool backward = loopType() == LoopType::Yoyo && loop % 2 == 1;
    // With a duration of 3, loop 1 at 0.5 stands at 2.5: the cursor turns round at the end and
    // needs no rewind.
    const double to = backward ? duration_ - inLoop : inLoop;
    sweep(cursor_, to, silent);
    if (!killed()) cursor_ = to;
}

void Sequence::rewindChildren(int sequenceCycle) {
    for (Step& s : steps_) {
        if (s.kind != StepKind::Play) continue;
        s.tween->rewindMark();
        s.tween->sequenceCycle_ = sequenceCycle;
    }
    cursor_ = -1;
}

void Sequence::sweep(double from, double to, bool silent) {
    // Steps are visited in timeline order going forward and in reverse going back.
    // A callback runs when the play head passes its time; at the very start the
    // head stands before 0, so that callbacks at 0 run too.
    const std::size_t count = order_.size();
    const double first = std::min(from, to);
    const double last = std::max(from, to);
    for (std::size_t k = 0; k < count && !killed(); ++k) {
        Step& s = steps_[order_[from <= to ? k : count - 1 - k]];
        if (s.at > last || s.at + s.span < first) continue;
        if (s.kind == StepKind::Call) {
            // The end reached counts and the end left does not, so a callback at 2 fires once when
            // one sweep stops at 2 and the next goes on from there.
            const bool passed = from <= to ? (s.at > from && s.at <= to) : (s.at >= to && s.at < from);
            if (passed && !silent) fire(s.callback);
        } else if (s.kind == StepKind::Play) {
            // A head that jumps past a tween still brings it to its end: for a span of 1 starting
            // at 2, a head at 5 gives 3, clamped to 1.
            s.tween->goTo(std::clamp(to - s.at, 0.0, s.span), silent);
        }
    }
}

bool Sequence::ownersAlive() const {
    if (!Playable::ownersAlive()) return false;
    // One child whose owner is gone is enough to make the whole sequence report false.
    return std::ranges::all_of(steps_, [](const Step& s) { return !s.tween || s.tween->ownersAlive(); });
}

void Sequence::markKilled(bool silent) {
    if (killed()) return;
    for (Step& s : steps_)
        if (s.tween) s.tween->markKilled(silent);
    Playable::markKilled(silent);
}

} // namespace kerb::engine
