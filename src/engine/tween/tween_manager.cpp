/*
 * Makes tweens and sequences, advances them and frees them. The factories for tweens wrap a driver
 * through adopt(), and keep() numbers each new item and stores it in items_. update() runs the
 * top-level items under a Hold, and whichever Hold brings depth_ back to 0 calls sweep(), which
 * removes the killed ones. Items can therefore be killed or added while a Hold lasts without any
 * being freed under the loop.
 */
#include "engine/tween/tween_manager.hpp"

#include <algorithm>

namespace kerb::engine {

TweenManager::~TweenManager() {
    // Makes sweep() do nothing if destroying an item releases a Hold while items_ is being
    // cleared.
    sweeping_ = true;
    items_.clear();
}

TweenManager::Hold::~Hold() {
    if (--manager_->depth_ == 0) manager_->sweep();
}

void TweenManager::update(UpdateKind kind, float deltaSeconds) {
    {
        const auto held = hold();
        // By index: callbacks may add tweens, which wait for the next update.
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Playable& p = *items_[i];
            // Nested tweens are skipped because their sequence moves them. Killed ones stay in
            // items_ until the sweep, so the index stays valid.
            if (!p.killed_ && !p.parent_ && p.update_ == kind) p.update(deltaSeconds);
        }
    }
}

void TweenManager::sweep() {
    // Destroying captures below can release another Hold and lead back here; anything killed
    // meanwhile waits for a later sweep.
    if (sweeping_) return;
    sweeping_ = true;
    // Moved out before they are destroyed: a callback's captures may reach back in here.
    auto firstKilled =
        std::stable_partition(items_.begin(), items_.end(), [](const auto& p) { return !p->killed_; });
    std::move(firstKilled, items_.end(), std::back_inserter(freeing_));
    items_.erase(firstKilled, items_.end());
    // By now items_ holds no moved-from pointers, so a destructor that adds an item finds the list
    // in order.
    freeing_.clear();
    sweeping_ = false;
}

template <class T> T& TweenManager::keep(std::unique_ptr<T> item) {
    T& ref = *item;
    // Numbers start at 1, so the 0 of a default-made handle equals no real item's.
    ref.serial_ = nextSerial_++;
    items_.push_back(std::move(item));
    return ref;
}

TweenRef TweenManager::adopt(std::unique_ptr<TweenDriver> driver, float duration) {
    return TweenRef(keep(std::make_unique<Tween>(*this, std::move(driver), duration)));
}

TweenRef TweenManager::rotate(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end, float duration,
                              RotateMode mode) {
    return adopt(std::make_unique<EulerDriver>(std::move(get), std::move(set), end, mode), duration);
}

TweenRef TweenManager::rotateBy(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 degrees,
                                float duration) {
    return adopt(std::make_unique<RotateByDriver>(std::move(get), std::move(set), degrees), duration);
}

TweenRef TweenManager::shake(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration,
                             const ShakeSettings& settings, const RandomSource& random) {
    return adopt(std::make_unique<OffsetsDriver>(std::move(get), std::move(set),
                                                 shakeOffsets(duration, settings, random)),
                 duration);
}

TweenRef TweenManager::punch(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 amount, float duration,
                             int vibrato, float elasticity) {
    return adopt(std::make_unique<OffsetsDriver>(std::move(get), std::move(set),
                                                 punchOffsets(amount, duration, vibrato, elasticity)),
                 duration);
}

TweenRef TweenManager::path(Getter<glm::vec3> get, Setter<glm::vec3> set, std::vector<glm::vec3> points,
                            float duration, PathOrientation orientation) {
    return adopt(std::make_unique<PathDriver>(std::move(get), std::move(set), std::move(points),
                                              std::move(orientation)),
                 duration);
}

TweenRef TweenManager::delayedCall(float seconds, Callback action, bool unscaled) {
    TweenRef timer = adopt(nullptr, seconds);
    // The action takes the timer's onComplete slot, so setting onComplete on the returned handle
    // replaces it.
    timer.onComplete(std::move(action)).setUnscaled(unscaled);
    return timer;
}

SequenceRef TweenManager::sequence() {
    return SequenceRef(keep(std::make_unique<Sequence>(*this)));
}

} // namespace kerb::engine
