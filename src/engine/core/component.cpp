/*
 * Turns the enabled flag, the object's activity and pending destruction into awake, onEnable and
 * onDisable calls. refreshActivity compares the state they call for with live_ and runs onEnable
 * or onDisable only on a difference.
 */
#include "engine/core/component.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace kerb::engine {

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refreshActivity();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && object_->activeInHierarchy();
}

void Component::destroy() {
    if (destroyPending_) return;
    world().queueDestroy(*this);
}

void Component::refreshActivity() {
    World& w = world();
    const bool objectActive = object_->activeInHierarchy();
    // Ends the activity watches handed out so far, even if the component itself was disabled.
    if (!objectActive) activity_.renew();
    if (objectActive && !awoken_ && !w.building()) {
        awoken_ = true;
        awake();
    }
    const bool shouldLive = objectActive && enabled_ && !destroyPending_ && awoken_;
    if (shouldLive && !live_) {
        live_ = true;
        onEnable();
        // live_ is read again because onEnable may have disabled the component.
        if (!started_ && !startQueued_ && live_) w.queueStart(*this);
    } else if (!shouldLive && live_) {
        live_ = false;
        onDisable();
    }
}

} // namespace kerb::engine
