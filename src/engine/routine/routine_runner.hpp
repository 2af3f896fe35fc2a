// Runs the routines of a world: resumes each one when what it waits for has
// come (in the frame's routine phase, at the end of the frame, or on a fixed
// step) and ends those whose owner is gone or switched off.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/life.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine.hpp"

#include <cstdint>
#include <vector>

namespace kerb::engine {

class RoutineRunner;

// Names one started routine; stopping a finished one does nothing.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    void stop();
    [[nodiscard]] bool running() const;
    explicit operator bool() const { return running(); }

  private:
    friend class RoutineRunner;
    RoutineHandle(RoutineRunner* runner, std::uint64_t id, Watch runnerLife)
        : runner_(runner), id_(id), runnerLife_(std::move(runnerLife)) {}
    RoutineRunner* runner_ = nullptr;
    std::uint64_t id_ = 0;
    Watch runnerLife_;
};

class RoutineRunner final : public System {
  public:
    explicit RoutineRunner(World& world);
    // Routines still running when the world ends are ended without resuming.
    ~RoutineRunner() override;

    // Starts `routine` owned by `owner`: it ends when the owner's object is
    // switched off or destroyed. The first pass runs now.
    RoutineHandle start(Component& owner, Routine routine);
    // Starts a routine owned by any lifetime.
    RoutineHandle start(Watch scope, Routine routine);

    void stop(std::uint64_t id);
    [[nodiscard]] bool running(std::uint64_t id) const;
    [[nodiscard]] std::size_t count() const { return entries_.size(); }

  private:
    enum class Slot { Frame, EndOfFrame, Fixed };
    struct Entry {
        std::uint64_t id;
        Watch scope;
        Routine::Handle root;
        bool dead = false;
        bool resuming = false;
    };
    void pass(Slot slot);
    void resume(Entry& e);
    [[nodiscard]] bool ready(const Routine::promise_type& p, Slot slot) const;
    void arm(Routine::promise_type& p) const;
    static Routine::Handle innermost(Routine::Handle root);
    void sweep();

    World& world_;
    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    Life life_;
};

// Shorthand for starting a routine on a component.
RoutineHandle startRoutine(Component& owner, Routine routine);

} // namespace kerb::engine
