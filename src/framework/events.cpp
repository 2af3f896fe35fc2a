/*
 * Keeps the input events' handler lists in the current world and offers two ways in: accessors
 * that hand out an event to subscribe to, and functions that raise one. The accessors throw when
 * there is no current world, whereas a raise is then ignored.
 */
#include "framework/events.hpp"

#include "engine/core/world.hpp"

#include <stdexcept>

namespace Vandrel {

namespace {

// Held by the world, so a reference taken from an accessor must not be kept beyond that world.
struct Hub {
    StaticEvent<> buttonDown, buttonUp, buttonClicked, pointerDown, pointerUp, applicationStarted;
    StaticEvent<glm::vec2> pointerDownPosition, pointerMove;
};

Hub* currentHub() {
    kerb::engine::World* world = kerb::engine::World::current();
    return world ? &world->statics<Hub>() : nullptr;
}

Hub& hub() {
    // Subscribing needs a place to put the handler, so a missing world is an error here.
    Hub* h = currentHub();
    if (!h) throw std::logic_error("input events with no current world");
    return *h;
}

template <class... Args> void raise(StaticEvent<Args...> Hub::*event, Args... args) {
    // The member pointer picks the event, and HasHandlers skips the raise when nobody listens.
    if (Hub* h = currentHub(); h && (h->*event).HasHandlers()) (h->*event).Raise(args...);
}

} // namespace

StaticEvent<>& Events::ButtonDown() {
    return hub().buttonDown;
}
StaticEvent<>& Events::ButtonUp() {
    return hub().buttonUp;
}
StaticEvent<>& Events::ButtonClicked() {
    return hub().buttonClicked;
}
StaticEvent<>& Events::PointerDown() {
    return hub().pointerDown;
}
StaticEvent<glm::vec2>& Events::PointerDownPosition() {
    return hub().pointerDownPosition;
}
StaticEvent<>& Events::PointerUp() {
    return hub().pointerUp;
}
StaticEvent<glm::vec2>& Events::PointerMove() {
    return hub().pointerMove;
}
StaticEvent<>& Events::ApplicationStarted() {
    return hub().applicationStarted;
}

void Events::OnButtonDown() {
    raise(&Hub::buttonDown);
}
void Events::OnButtonUp() {
    raise(&Hub::buttonUp);
}
void Events::OnButtonClicked() {
    raise(&Hub::buttonClicked);
}
void Events::OnPointerDown() {
    raise(&Hub::pointerDown);
}
void Events::OnPointerUp() {
    raise(&Hub::pointerUp);
}
void Events::OnPointerMove(glm::vec2 delta) {
    raise(&Hub::pointerMove, delta);
}
void Events::OnApplicationStarted() {
    raise(&Hub::applicationStarted);
}

} // namespace Vandrel
