// The tweening library's front: a TweenManager owns every tween and sequence,
// makes them, and advances them when the frame loop tells it to. Nothing here
// reads a clock; each clock's step arrives through `update`.
//
// Rules every tween keeps:
//  - it starts playing on the first update of its kind after it was made
//    (a sequence too), after its delay; values it starts "from the current"
//    are read then;
//  - one of no length completes on its first update;
//  - callbacks run in this order on an update: onStart (once), onUpdate,
//    onStepComplete (each loop end), onComplete, onKill;
//  - it may be killed, may kill others and may make new ones from inside its
//    own callbacks; tweens made during an update wait for the next one;
//  - once its owner's life has ended it is killed without any callback;
//  - when it is killed or has finished its handles read as empty, and the
//    manager frees it at the end of the update.
#pragma once

#include "engine/tween/path.hpp"
#include "engine/tween/rotation.hpp"
#include "engine/tween/shake.hpp"
#include "engine/tween/tween_ref.hpp"
#include "engine/tween/value_driver.hpp"

#include <memory>
#include <type_traits>
#include <vector>

namespace kerb::engine {

class TweenManager {
  public:
    TweenManager() = default;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    // Frees everything without running callbacks.
    ~TweenManager();

    // Advances the tweens of one kind, in the order they were made: Normal with
    // the scaled frame time, Unscaled with the real frame time, Fixed with each
    // fixed step.
    void update(UpdateKind kind, float deltaSeconds);

    // --- tweens of values --------------------------------------------------
    // From the value at start to `end`.
    template <TweenValue T>
    TweenRef to(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T end,
                float duration) {
        return adopt(std::make_unique<ValueDriver<T>>(std::move(get), std::move(set), std::nullopt, end),
                     duration);
    }
    // From `start` to `end`; with a plain action as setter this is the value tween.
    template <TweenValue T>
    TweenRef fromTo(std::type_identity_t<Setter<T>> set, T start, T end, float duration) {
        return adopt(std::make_unique<ValueDriver<T>>(Getter<T>(), std::move(set), start, end), duration);
    }
    // Blendable: adds `amount` over the tween on top of whatever else moves the target (moves, scales by).
    template <AdditiveValue T>
    TweenRef by(std::type_identity_t<Getter<T>> get, std::type_identity_t<Setter<T>> set, T amount,
                float duration) {
        return adopt(std::make_unique<RelativeDriver<T>>(std::move(get), std::move(set), amount), duration);
    }

    // --- rotations ---------------------------------------------------------
    // Euler angles (degrees) to `end`. A quaternion target takes `to`, which turns the short way.
    TweenRef rotate(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end, float duration,
                    RotateMode mode = RotateMode::Shortest);
    // Blendable local turn by Euler angles; it may turn past 360 degrees.
    TweenRef rotateBy(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 degrees, float duration);

    // --- shakes, punches and paths ----------------------------------------
    // The shake's offsets are drawn from `random` now, so the same draws give the same shake.
    TweenRef shake(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration,
                   const ShakeSettings& settings, const RandomSource& random);
    TweenRef punch(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 amount, float duration,
                   int vibrato = 10, float elasticity = 1);
    // From where the target stands through `points`, joined by straight segments.
    TweenRef path(Getter<glm::vec3> get, Setter<glm::vec3> set, std::vector<glm::vec3> points, float duration,
                  PathOrientation orientation = {});

    // --- timers and sequences ---------------------------------------------
    // Runs `action` after `seconds` of game time, or of real time when `unscaled`.
    TweenRef delayedCall(float seconds, Callback action, bool unscaled = false);
    SequenceRef sequence();

    // Tweens and sequences held, nested ones included.
    [[nodiscard]] std::size_t size() const { return items_.size(); }

  private:
    friend class Playable;

    // While held, nothing is freed; the last release frees what was killed.
    class Hold {
      public:
        explicit Hold(TweenManager& m) : manager_(&m) { ++m.depth_; }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold();

      private:
        TweenManager* manager_;
    };
    [[nodiscard]] Hold hold() { return Hold(*this); }

    TweenRef adopt(std::unique_ptr<TweenDriver> driver, float duration);
    template <class T> T& keep(std::unique_ptr<T> item);
    void sweep();

    std::vector<std::unique_ptr<Playable>> items_;
    std::vector<std::unique_ptr<Playable>> freeing_;
    std::uint64_t nextSerial_ = 1;
    int depth_ = 0;
    bool sweeping_ = false;
};

} // namespace kerb::engine
