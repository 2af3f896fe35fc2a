/*
 * Keeps a list of started routines and, in three phases of the world, resumes those whose wait is
 * over. Each entry holds the root of a chain of awaiting routines; it is the innermost one that
 * waits and is resumed. After each resume arm() turns the new wait into a target, which ready()
 * compares with the clock on later passes. Ended entries are only marked, and sweep() frees them
 * once depth_ shows that no routine is running.
 */
#include "engine/routine/routine_runner.hpp"

#include "engine/core/object.hpp"

#include <algorithm>

namespace kerb::engine {

void RoutineHandle::stop() {
    if (runner_ && runnerLife_.alive()) runner_->stop(id_);
}

bool RoutineHandle::running() const {
    return runner_ && runnerLife_.alive() && runner_->running(id_);
}

RoutineRunner::RoutineRunner(World& world) : world_(world) {
    world.onPhase(Phase::Routines, [this] { pass(Slot::Frame); });
    world.onPhase(Phase::EndOfFrame, [this] { pass(Slot::EndOfFrame); });
    // Fixed-step routines run first on each step, before tweens and triggers.
    world.onPhase(
        Phase::Fixed, [this] { pass(Slot::Fixed); }, -100);
}

RoutineRunner::~RoutineRunner() {
    // The list is emptied first and depth_ raised, so a destructor in a routine's frame that calls
    // stop() finds no entries and starts no sweep.
    auto entries = std::move(entries_);
    entries_.clear();
    ++depth_;
    for (auto& e : entries)
        e.root.destroy();
    --depth_;
}

RoutineHandle RoutineRunner::start(Component& owner, Routine routine) {
    // The routine passed in is then destroyed without having run, as a routine starts suspended.
    if (!owner.object().activeInHierarchy() || owner.destroyed()) return {};
    return start(owner.activityWatch(), std::move(routine));
}

RoutineHandle RoutineRunner::start(Watch scope, Routine routine) {
    if (!routine.valid() || !scope.alive()) return {};
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{id, std::move(scope), routine.release()});
    // The entry may move while its first pass starts others: resume by id.
    for (auto& e : entries_)
        if (e.id == id) {
            resume(e);
            break;
        }
    sweep();
    // A routine that finished or was stopped in its first pass yields an empty handle.
    return running(id) ? RoutineHandle(this, id, life_.watch()) : RoutineHandle();
}

void RoutineRunner::stop(std::uint64_t id) {
    for (auto& e : entries_)
        if (e.id == id) e.dead = true;
    sweep();
}

bool RoutineRunner::running(std::uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [id](const Entry& e) { return e.id == id && !e.dead && !e.root.done(); });
}

Routine::Handle RoutineRunner::innermost(Routine::Handle root) {
    Routine::Handle h = root;
    while (h.promise().child)
        h = h.promise().child;
    return h;
}

// Targets count from the clock at the time of suspending, so lateness is not made up: a one-second
// wait from 5.0 resumed at 5.016 and followed by another aims at 6.016.
void RoutineRunner::arm(Routine::promise_type& p) const {
    const Time& t = world_.time();
    switch (p.wait.kind) {
    case WaitKind::Frames:
        // At least one frame ahead: frames(0) in frame 10 resumes in frame 11.
        p.waitTarget = static_cast<double>(t.frameCount) + std::max(p.wait.amount, 1.0);
        break;
    case WaitKind::GameSeconds:
        p.waitTarget = t.time + p.wait.amount;
        break;
    case WaitKind::RealSeconds:
        p.waitTarget = t.unscaledTime + p.wait.amount;
        break;
    case WaitKind::FixedSeconds:
        p.waitTarget = t.fixedTime + p.wait.amount;
        break;
    case WaitKind::FixedStep:
        // ready() asks for a strictly later time, so a wait begun during a fixed step cannot end
        // in that same step.
        p.waitTarget = t.fixedTime;
        break;
    default:
        break;
    }
}

bool RoutineRunner::ready(const Routine::promise_type& p, Slot slot) const {
    const Time& t = world_.time();
    switch (p.wait.kind) {
    case WaitKind::None:
        return slot == Slot::Frame;
    case WaitKind::Frames:
        return slot == Slot::Frame && static_cast<double>(t.frameCount) >= p.waitTarget;
    case WaitKind::GameSeconds:
        // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly less than 1 in
        // doubles, yet must end a wait of one second.
        return slot == Slot::Frame && t.time >= p.waitTarget - 1e-9;
    case WaitKind::RealSeconds:
        return slot == Slot::Frame && t.unscaledTime >= p.waitTarget - 1e-9;
    case WaitKind::Until:
        return slot == Slot::Frame && (!p.wait.predicate || p.wait.predicate());
    case WaitKind::EndOfFrame:
        return slot == Slot::EndOfFrame;
    case WaitKind::FixedStep:
        return slot == Slot::Fixed && t.fixedTime > p.waitTarget;
    case WaitKind::FixedSeconds:
        return slot == Slot::Fixed && t.fixedTime >= p.waitTarget - 1e-9;
    }
    return false;
}

void RoutineRunner::resume(Entry& e) {
    const std::uint64_t id = e.id;
    Routine::Handle root = e.root;
    e.resuming = true;
    ++depth_;
    Routine::Handle leaf = innermost(root);
    // Cleared so that the finished wait is not taken for a new one when the chain is armed below.
    leaf.promise().wait = {};
    // May run through several routines: a child that ends hands control straight to its parent,
    // until one waits or the root ends.
    leaf.resume();
    --depth_;
    // The vector may have grown while the routine ran; find the entry again.
    for (auto& x : entries_)
        if (x.id == id) {
            x.resuming = false;
            if (!x.root.done()) arm(innermost(x.root).promise());
            break;
        }
}

void RoutineRunner::pass(Slot slot) {
    // Routines started during this pass had their first run inside start(), so they are left for
    // the next pass.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.dead || e.root.done()) continue;
        if (!e.scope.alive()) {
            e.dead = true;
            continue;
        }
        if (ready(innermost(e.root).promise(), slot)) resume(entries_[i]);
    }
    sweep();
}

void RoutineRunner::sweep() {
    if (depth_ > 0) return; // never free a frame that is running
    for (auto& e : entries_)
        if (!e.dead && (e.root.done() || !e.scope.alive())) e.dead = true;
    auto it = std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; });
    std::vector<Routine::Handle> doomed;
    for (auto j = it; j != entries_.end(); ++j)
        doomed.push_back(j->root);
    // The entries leave the list before their frames are destroyed, so the destructors never see a
    // half-freed entry. With depth_ raised, a stop() from one only marks its target, which goes in
    // the next sweep.
    entries_.erase(it, entries_.end());
    // Destroying a frame runs destructors that may stop other routines.
    ++depth_;
    for (auto h : doomed)
        h.destroy();
    --depth_;
}

RoutineHandle startRoutine(Component& owner, Routine routine) {
    return owner.world().system<RoutineRunner>().start(owner, std::move(routine));
}

} // namespace kerb::engine
