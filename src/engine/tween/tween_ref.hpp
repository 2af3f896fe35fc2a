// Handles to tweens and sequences. A handle reads as empty once its target has
// been killed or has finished; every operation on an empty handle does nothing,
// so a handle kept after its tween ended is harmless. Setters return the
// handle, so options chain: `manager.to(...).setEase(Ease::OutBack).setDelay(0.2F)`.
#pragma once

#include "engine/tween/ease.hpp"
#include "engine/tween/playable.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"

#include <string>

namespace kerb::engine {

template <class Self, class Target> class PlayableRef {
  public:
    PlayableRef() = default;

    [[nodiscard]] bool isActive() const { return get() != nullptr; }
    explicit operator bool() const { return isActive(); }
    // Active and not paused (a tween waiting out its delay is playing).
    [[nodiscard]] bool isPlaying() const {
        return read([](const Target& t) { return !t.paused(); }, false);
    }

    void play() const {
        with([](Target& t) { t.play(); });
    }
    void pause() const {
        with([](Target& t) { t.pause(); });
    }
    void kill(bool complete = false) const {
        with([&](Target& t) { t.kill(complete); });
    }
    void complete() const {
        with([](Target& t) { t.complete(); });
    }

    [[nodiscard]] float timeScale() const {
        return read([](const Target& t) { return t.timeScale(); }, 1.0F);
    }
    [[nodiscard]] double elapsed() const {
        return read([](const Target& t) { return t.elapsed(); }, 0.0);
    }
    [[nodiscard]] std::string id() const {
        return read([](const Target& t) { return t.id(); }, std::string());
    }

    Self& setId(std::string id) {
        return set([&](Target& t) { t.setId(std::move(id)); });
    }
    Self& setDelay(float seconds) {
        return set([&](Target& t) { t.setDelay(seconds); });
    }
    Self& setLoops(int count, LoopType type = LoopType::Restart) {
        return set([&](Target& t) { t.setLoops(count, type); });
    }
    Self& setTimeScale(float scale) {
        return set([&](Target& t) { t.setTimeScale(scale); });
    }
    Self& setUpdate(UpdateKind kind) {
        return set([&](Target& t) { t.setUpdate(kind); });
    }
    // Real time (true) or game time (false).
    Self& setUnscaled(bool unscaled) {
        return setUpdate(unscaled ? UpdateKind::Unscaled : UpdateKind::Normal);
    }
    Self& setOwner(Watch owner) {
        return set([&](Target& t) { t.setOwner(std::move(owner)); });
    }

    Self& onStart(Callback f) {
        return set([&](Target& t) { t.onStart = std::move(f); });
    }
    Self& onUpdate(Callback f) {
        return set([&](Target& t) { t.onUpdate = std::move(f); });
    }
    Self& onStepComplete(Callback f) {
        return set([&](Target& t) { t.onStepComplete = std::move(f); });
    }
    Self& onComplete(Callback f) {
        return set([&](Target& t) { t.onComplete = std::move(f); });
    }
    Self& onKill(Callback f) {
        return set([&](Target& t) { t.onKill = std::move(f); });
    }

    // Two handles are equal when they were made for the same tween, live or not.
    friend bool operator==(const PlayableRef& a, const PlayableRef& b) { return a.serial_ == b.serial_; }

  protected:
    explicit PlayableRef(Target& target)
        : target_(&target), watch_(target.watch()), serial_(target.serial()) {}

    [[nodiscard]] Target* get() const { return watch_.alive() ? target_ : nullptr; }
    template <class F> void with(F&& f) const {
        if (Target* t = get()) f(*t);
    }
    // What `f` reads from the target, or `fallback` on an empty handle.
    template <class F, class R> R read(F&& f, R fallback) const {
        const Target* t = get();
        return t ? f(*t) : fallback;
    }
    template <class F> Self& set(F&& f) {
        with(std::forward<F>(f));
        return static_cast<Self&>(*this);
    }

  private:
    Target* target_ = nullptr;
    Watch watch_;
    std::uint64_t serial_ = 0;
};

// A tween inside a sequence is driven by its sequence: playing, pausing,
// killing or completing it through its own handle does nothing.
class TweenRef : public PlayableRef<TweenRef, Tween> {
  public:
    TweenRef() = default;
    explicit TweenRef(Tween& tween) : PlayableRef(tween) {}

    TweenRef& setEase(Ease ease) {
        return set([&](Tween& t) { t.setEase(ease); });
    }
    TweenRef& setSpeedBased(bool on = true) {
        return set([&](Tween& t) { t.setSpeedBased(on); });
    }
    TweenRef& setSnapping(bool on = true) {
        return set([&](Tween& t) { t.setSnapping(on); });
    }
    // Seconds of one loop; for a speed-based tween known once it has started.
    [[nodiscard]] double duration() const {
        return read([](const Tween& t) { return t.duration(); }, 0.0);
    }

  private:
    friend class SequenceRef;
};

class SequenceRef : public PlayableRef<SequenceRef, Sequence> {
  public:
    SequenceRef() = default;
    explicit SequenceRef(Sequence& sequence) : PlayableRef(sequence) {}

    // A tween joins only before it has started and when it is in no other sequence.
    SequenceRef& append(const TweenRef& tween) {
        return set([&](Sequence& s) { tween.with([&](Tween& t) { s.append(t); }); });
    }
    SequenceRef& insert(float at, const TweenRef& tween) {
        return set([&](Sequence& s) { tween.with([&](Tween& t) { s.insert(at, t); }); });
    }
    SequenceRef& appendInterval(float seconds) {
        return set([&](Sequence& s) { s.appendInterval(seconds); });
    }
    SequenceRef& appendCallback(Callback f) {
        return set([&](Sequence& s) { s.appendCallback(std::move(f)); });
    }
};

} // namespace kerb::engine
