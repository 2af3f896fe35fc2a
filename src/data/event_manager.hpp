// The global event bus: a one-way, queued bus keyed by `EventType`. Announcing only queues an event; the
// bus delivers the oldest queued event once a frame, in its per-frame step, to the handlers subscribed to
// its type, so events announced together arrive on consecutive later frames in announcement order. An event
// whose type has no handler is dropped at its turn.
//
// The bus is a persistent singleton: the first subscription or announcement makes it when no scene holds
// one. Subscribers subscribe when enabled and unsubscribe when disabled; a handler on a component is also
// skipped once that component is destroyed, so a forgotten unsubscription never calls a dead object.
#pragma once

#include "data/event_type.hpp"
#include "engine/core/component.hpp"
#include "framework/singleton_component.hpp"

#include <any>
#include <array>
#include <concepts>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace kerb::data {

// A handler of bus events: a method on an object, or a free function. Two handlers are the same when they
// call the same method on the same object (or the same function), which is what keeps a repeated
// subscription from delivering twice.
class EventHandler {
  public:
    using Function = void (*)(const std::any& data);

    EventHandler(Function function);
    template <class T> EventHandler(T& target, void (T::*method)(const std::any& data));

    void operator()(const std::any& data) const { target_->call(data); }
    [[nodiscard]] bool operator==(const EventHandler& other) const { return target_->same(*other.target_); }
    // False once the component it calls has been destroyed.
    [[nodiscard]] bool alive() const { return !life_ || life_->alive(); }

  private:
    struct Target {
        virtual ~Target() = default;
        virtual void call(const std::any& data) const = 0;
        [[nodiscard]] virtual bool same(const Target& other) const = 0;
    };
    template <class T> struct Method;
    struct Free;

    std::shared_ptr<const Target> target_;
    std::optional<engine::Watch> life_;
};

template <class T> struct EventHandler::Method final : Target {
    Method(T& o, void (T::*m)(const std::any&)) : object(&o), method(m) {}
    void call(const std::any& data) const override { (object->*method)(data); }
    [[nodiscard]] bool same(const Target& other) const override {
        const auto* o = dynamic_cast<const Method*>(&other);
        return o && o->object == object && o->method == method;
    }
    T* object;
    void (T::*method)(const std::any&);
};

template <class T>
EventHandler::EventHandler(T& target, void (T::*method)(const std::any& data))
    : target_(std::make_shared<Method<T>>(target, method)) {
    if constexpr (std::derived_from<T, engine::Component>) life_ = target.lifeWatch();
}

class EventManager final : public TovanCore::Base::SingletonComponent<EventManager> {
  public:
    static constexpr std::string_view ClassName = "EventManager";

    struct Event {
        EventType Type;
        std::any Data; // empty when the announcer passes none
    };

    // Adds the handler after the type's existing ones, unless it is there already.
    static void Subscribe(EventType type, const EventHandler& handler);
    // Removes the handler; one that is not there changes nothing.
    static void Unsubscribe(EventType type, const EventHandler& handler);
    // Queues the event; nothing is delivered now.
    static void Annouce(EventType type, std::any data = {});

    void awake() override;
    void update() override;

  private:
    std::array<std::vector<EventHandler>, EventTypeCount> _actions;
    std::deque<Event> _events;
};

} // namespace kerb::data
