// A plain singleton on the display node: the first instance of T whose
// creation step runs registers itself; a later one removes its whole object,
// children included. It has no lookup: code reads `instance()`, which is empty
// until one registered. The slot is per run, in the current world.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/world.hpp"
#include "framework/node.hpp"

namespace Vandrel {

template <class T> class Singleton : public Node {
  public:
    [[nodiscard]] static T* instance() {
        kerb::engine::World* world = kerb::engine::World::current();
        return world ? slot(*world).get() : nullptr;
    }

    // The creation step.
    void awake() override {
        auto& registered = slot(world());
        if (!registered)
            registered = handle<T>();
        else if (registered.get() != static_cast<T*>(this))
            object().destroy();
    }

    void KeepAlive() { object().keepAcrossLoads(); }

  protected:
    Singleton() = default;

  private:
    struct Slot {
        kerb::engine::Handle<T> instance;
    };
    static kerb::engine::Handle<T>& slot(kerb::engine::World& world) {
        return world.template statics<Slot>().instance;
    }
};

} // namespace Vandrel
