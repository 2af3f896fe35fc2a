// The base of the game's manager components. For each manager type T one
// registered instance is reachable from anywhere through `Instance()`: it is
// the first component whose creation step runs, or the one the lookup finds
// (or makes) when asked before that. A later duplicate removes its own
// component. The slot is per run: it lives in the current world's statics, so
// a new App starts with none.
//
// A manager gives its simple class name as `static constexpr std::string_view
// ClassName`; it names the object that `Instance()` creates and the error it logs.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

#include <spdlog/spdlog.h>
#include <string>
#include <string_view>

namespace TovanCore::Base {

template <class T>
concept NamedComponent = requires {
    { T::ClassName } -> std::convertible_to<std::string_view>;
};

template <class T> class SingletonComponent : public kerb::engine::Component {
  public:
    // The registered instance: found among the active objects of the loaded
    // scenes, or made on a new object named after T. Nothing (with an error
    // logged) when neither works.
    [[nodiscard]] static T* Instance() {
        kerb::engine::World* world = kerb::engine::World::current();
        if (!world) {
            spdlog::error("Can't find singleton object: {}", name());
            return nullptr;
        }
        return InstanceIn(*world);
    }

    // Whether a live instance is registered; never searches or creates one.
    [[nodiscard]] static bool HasInstance() {
        kerb::engine::World* world = kerb::engine::World::current();
        return world && slot(*world).alive();
    }

    // Registers this component, or removes it (the component only) when
    // another one is registered already.
    void CheckInstance() {
        auto& registered = slot(world());
        if (!registered) {
            registered = self().template handle<T>();
            return;
        }
        if (InstanceIn(world()) != &self()) destroy();
    }

    // Keeps this component's object across scene loads.
    void KeepAlive() { object().keepAcrossLoads(); }

    // The creation step. Overriding steps call this one first.
    void awake() override { CheckInstance(); }

  protected:
    SingletonComponent() = default;

  private:
    struct Slot {
        kerb::engine::Handle<T> instance;
    };

    static std::string_view name() {
        static_assert(NamedComponent<T>, "a singleton component declares its ClassName");
        return T::ClassName;
    }
    static kerb::engine::Handle<T>& slot(kerb::engine::World& world) {
        return world.template statics<Slot>().instance;
    }
    T& self() { return static_cast<T&>(*this); }

    static T* InstanceIn(kerb::engine::World& world) {
        auto& registered = slot(world);
        if (registered) return registered.get();
        T* found = world.template findFirst<T>();
        registered = found ? found->template handle<T>() : kerb::engine::Handle<T>();
        if (!found) {
            kerb::engine::Object& object = world.createObject(std::string(name()));
            T& made = object.template add<T>();
            // Its creation step has registered it already, unless it skips the base step.
            registered = made.template handle<T>();
        }
        if (!registered) {
            spdlog::error("Can't find singleton object: {}", name());
            return nullptr;
        }
        return registered.get();
    }
};

} // namespace TovanCore::Base
