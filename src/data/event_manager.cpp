/*
 * Keeps a handler list for each event type and a single queue for all types. The static calls
 * reach the bus through Instance() and do nothing when it gives null; update takes one event from
 * the front of the queue and calls that type's handlers.
 */
#include "data/event_manager.hpp"

#include <algorithm>

namespace kerb::data {

struct EventHandler::Free final : Target {
    explicit Free(Function f) : function(f) {}
    void call(const std::any& data) const override { function(data); }
    // The cast fails for a handler on an object's method, so the two kinds never compare equal.
    [[nodiscard]] bool same(const Target& other) const override {
        const auto* o = dynamic_cast<const Free*>(&other);
        return o && o->function == function;
    }
    Function function;
};

EventHandler::EventHandler(Function function) : target_(std::make_shared<Free>(function)) {}

namespace {

std::size_t indexOf(EventType type) {
    return static_cast<std::size_t>(type);
}

} // namespace

void EventManager::Subscribe(EventType type, const EventHandler& handler) {
    EventManager* bus = Instance();
    if (!bus) return;
    auto& entry = bus->_actions.at(indexOf(type));
    if (std::ranges::find(entry, handler) == entry.end()) entry.push_back(handler);
}

void EventManager::Unsubscribe(EventType type, const EventHandler& handler) {
    EventManager* bus = Instance();
    if (!bus) return;
    auto& entry = bus->_actions.at(indexOf(type));
    if (const auto it = std::ranges::find(entry, handler); it != entry.end()) entry.erase(it);
}

void EventManager::Annouce(EventType type, std::any data) {
    EventManager* bus = Instance();
    if (!bus) return;
    bus->_events.push_back(Event{type, std::move(data)});
}

void EventManager::awake() {
    SingletonComponent::awake();
    // An object that the base step has destroyed must not be kept.
    if (!destroyed()) KeepAlive();
}

void EventManager::update() {
    if (_events.empty()) return;
    // The event leaves the queue before any handler runs, so whatever a handler announces waits
    // for a later update.
    const Event event = std::move(_events.front());
    _events.pop_front();
    auto& entry = _actions.at(indexOf(event.Type));
    std::erase_if(entry, [](const EventHandler& h) { return !h.alive(); });
    // The handlers present when delivery starts get the event, even when one of them changes the list.
    const std::vector<EventHandler> handlers = entry;
    // Life is checked again before each call, since an earlier handler may have destroyed a later
    // one's component.
    for (const EventHandler& handler : handlers)
        if (handler.alive()) handler(event.Data);
}

} // namespace kerb::data
