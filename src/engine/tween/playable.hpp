// The play clock shared by tweens and sequences: delay, loops, time scale,
// pausing, string id, owner, callbacks, and the rules for finishing and being
// killed. Game code never sees this class; it holds a TweenRef or SequenceRef.
#pragma once

#include "engine/core/life.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace kerb::engine {

class TweenManager;
class Sequence;

// Which clock advances a tween: game time (scaled), real time (goes on while the
// game's time scale is 0), or the fixed step.
enum class UpdateKind { Normal, Unscaled, Fixed };

// How a loop begins after the first: from the start again, backwards from the
// end, or from the start shifted by one more whole change.
enum class LoopType { Restart, Yoyo, Incremental };

using Callback = std::function<void()>;

class Playable {
  public:
    Playable(const Playable&) = delete;
    Playable& operator=(const Playable&) = delete;
    virtual ~Playable() = default;

    // --- set-up ------------------------------------------------------------
    void setId(std::string id) { id_ = std::move(id); }
    [[nodiscard]] const std::string& id() const { return id_; }
    // Seconds to wait before the first start; the wait is not part of any loop.
    void setDelay(float seconds);
    // Number of loops, -1 for endless. Inside a sequence an endless tween plays once.
    void setLoops(int count, LoopType type);
    void setTimeScale(float scale) { timeScale_ = scale; }
    [[nodiscard]] float timeScale() const { return timeScale_; }
    void setUpdate(UpdateKind kind) { update_ = kind; }
    [[nodiscard]] UpdateKind updateKind() const { return update_; }
    // Once the owner's life has ended the tween is killed without any callback.
    void setOwner(Watch owner);

    Callback onStart;        // the first time it starts, after its delay
    Callback onUpdate;       // after each update has set the values
    Callback onStepComplete; // at the end of each loop
    Callback onComplete;     // at the end of the last loop
    Callback onKill;         // when it is killed, also after completing

    // --- control -----------------------------------------------------------
    // A tween inside a sequence is controlled by its sequence: these do nothing on it.
    void play() { paused_ = false; }
    void pause();
    // Kills it; with `complete` it first goes to its end, running the callbacks
    // it passes in order and its completion last. An endless one ends its current loop.
    void kill(bool complete = false);
    void complete() { kill(true); }

    [[nodiscard]] bool killed() const { return killed_; }
    [[nodiscard]] bool paused() const;
    [[nodiscard]] bool nested() const { return parent_ != nullptr; }
    // Seconds played, loops included and the delay not.
    [[nodiscard]] double elapsed() const { return position_ < 0 ? 0 : position_; }
    [[nodiscard]] Watch watch() const { return life_.watch(); }
    // Unique within its manager, never reused.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }

  protected:
    explicit Playable(TweenManager& manager) : manager_(&manager) {}

    // Length of one loop in seconds, as it stands now.
    [[nodiscard]] virtual double loopDuration() const = 0;
    // Called once, when it first starts (after its delay).
    virtual void begin() {}
    // Shows the state at `inLoop` seconds into loop `loop`; silent renders run no callbacks.
    virtual void render(int loop, double inLoop, bool silent) = 0;
    // Whether it and everything it drives may still touch their targets.
    [[nodiscard]] virtual bool ownersAlive() const;
    // Marks it killed; children follow. Runs the kill callbacks unless silent.
    virtual void markKilled(bool silent);

    // Advances a top-level playable by `seconds` of its own clock's time.
    void update(double seconds);
    // Moves a nested playable to `x` seconds from its start in its parent's timeline (delay included).
    void goTo(double x, bool silent);
    // Forgets how far it got, keeping what it has shown, so the parent can play it again.
    void rewindMark();
    [[nodiscard]] double span() const; // delay plus every loop; an endless nested one counts once

    [[nodiscard]] int loops() const { return loops_; }
    [[nodiscard]] LoopType loopType() const { return loopType_; }
    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] TweenManager& manager() const { return *manager_; }
    static void fire(Callback& callback);
    void structureChanged() const; // tells the parent to lay its timeline out again

  private:
    friend class TweenManager;
    friend class Sequence;

    bool start();
    // Moves forward to `target`, passing loop ends; `lastLoop` is the loop in
    // which the journey ends. Returns true when it reached its end.
    bool forwardTo(double target, int lastLoop, bool silent);
    void backwardTo(double target, bool silent);
    [[nodiscard]] int lastLoop() const;

    TweenManager* manager_;
    std::uint64_t serial_ = 0;
    Life life_;
    Watch owner_;
    bool hasOwner_ = false;
    std::string id_;
    UpdateKind update_ = UpdateKind::Normal;
    double delay_ = 0;
    double delayLeft_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    float timeScale_ = 1;
    bool paused_ = false;
    bool started_ = false;
    bool killed_ = false;
    Sequence* parent_ = nullptr;
    double position_ = -1; // seconds played; below 0 before anything was shown
    int loop_ = 0;
    double lastX_ = -1; // nested: last position in the parent's timeline
};

} // namespace kerb::engine
