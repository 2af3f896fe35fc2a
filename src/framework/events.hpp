// The framework's hub of input events: button down, up and clicked (raised by
// the framework's buttons), pointer down, up and move, and application
// started. The hub is static to the game but per run: its handler lists live
// in the current world. Subscribing returns a subscription that removes its
// handler when reset or destroyed; a raise with no world or no handler does nothing.
#pragma once

#include "framework/node.hpp"
#include "framework/static_event.hpp"

#include <glm/glm.hpp>

namespace Vandrel {

class Events : public Node {
  public:
    static StaticEvent<>& ButtonDown();
    static StaticEvent<>& ButtonUp();
    static StaticEvent<>& ButtonClicked();
    static StaticEvent<>& PointerDown();
    // Has no raiser; kept for subscribers that listen for it.
    static StaticEvent<glm::vec2>& PointerDownPosition();
    static StaticEvent<>& PointerUp();
    // Receives the pointer's movement.
    static StaticEvent<glm::vec2>& PointerMove();
    static StaticEvent<>& ApplicationStarted();

    static void OnButtonDown();
    static void OnButtonUp();
    static void OnButtonClicked();
    static void OnPointerDown();
    static void OnPointerUp();
    static void OnPointerMove(glm::vec2 delta);
    static void OnApplicationStarted();
};

} // namespace Vandrel
