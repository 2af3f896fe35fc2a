// A sequence: tweens, pauses and callbacks laid out on one timeline and played
// as a single playable. Appended steps run one after another; an inserted tween
// starts at a given time. The sequence drives its tweens: they take its update
// kind, time scale and pausing, and die with it.
#pragma once

#include "engine/tween/playable.hpp"

#include <deque>
#include <optional>
#include <vector>

namespace kerb::engine {

class Tween;

class Sequence final : public Playable {
  public:
    explicit Sequence(TweenManager& manager) : Playable(manager) {}

    // A tween joins only before it has started and when it is in no other sequence.
    void append(Tween& tween);
    void insert(double at, Tween& tween);
    void appendInterval(double seconds);
    void appendCallback(Callback callback);

    // Seconds of one loop.
    [[nodiscard]] double duration() const;

  protected:
    [[nodiscard]] double loopDuration() const override { return duration(); }
    void render(int loop, double inLoop, bool silent) override;
    [[nodiscard]] bool ownersAlive() const override;
    void markKilled(bool silent) override;

  private:
    friend class Playable;

    enum class StepKind { Play, Pause, Call };
    struct Step {
        StepKind kind;
        Tween* tween = nullptr;
        Callback callback;
        double length = 0;                // an interval's
        std::optional<double> insertedAt; // empty: after everything before it
        mutable double at = 0;            // laid out
        mutable double span = 0;          // laid out
    };

    void add(Step step);
    void invalidateLayout() { layoutDirty_ = true; }
    void layout() const;
    // Plays the timeline from `from` to `to`, in either direction.
    void sweep(double from, double to, bool silent);
    void rewindChildren(int sequenceCycle);

    std::deque<Step> steps_; // a deque, so that callbacks may add steps while others run
    mutable std::vector<std::size_t> order_;
    mutable double duration_ = 0;
    mutable bool layoutDirty_ = false;
    double cursor_ = -1; // timeline position shown last; below 0 before the first step
    int cursorLoop_ = 0;
};

} // namespace kerb::engine
