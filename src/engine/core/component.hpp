// A behaviour attached to an object. The world calls its steps: creation once
// the object is first active, enable and disable as its activity changes, start
// before its first frame, then the fixed, per-frame and late steps, and the
// destruction step when it goes. A component reaches its object, its transform
// and the world, and hands out handles that read as empty once it is destroyed.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/life.hpp"

namespace kerb::engine {

class Object;
class Transform;
class World;

class Component {
  public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    [[nodiscard]] Object& object() const { return *object_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] World& world() const;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on an object that is active with all its parents, and not destroyed.
    [[nodiscard]] bool isActiveAndEnabled() const;
    [[nodiscard]] bool destroyed() const { return destroyPending_; }

    // Removes this component (only) at the end of the frame.
    void destroy();

    template <class T = Component> [[nodiscard]] Handle<T> handle() {
        return Handle<T>(static_cast<T*>(this), life_.watch());
    }
    // Ends when the component is destroyed.
    [[nodiscard]] Watch lifeWatch() const { return life_.watch(); }
    // Ends when the component's object is switched off or destroyed: what a
    // routine started by this component must not outlive.
    [[nodiscard]] Watch activityWatch() const { return activity_.watch(); }

    // Steps, called by the world. Creation (awake) runs once; the rest follow the rules above.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    // Another collider entered one of this object's trigger colliders (or this
    // object's collider entered another's trigger). `other` is that collider component.
    virtual void onTriggerEnter(Component& /*other*/) {}

  private:
    friend class Object;
    friend class World;

    // Brings enable/disable in line with the object's activity.
    void refreshActivity();

    Object* object_ = nullptr;
    Life life_;
    Life activity_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool live_ = false; // onEnable ran and onDisable has not
    bool destroyPending_ = false;
};

} // namespace kerb::engine
