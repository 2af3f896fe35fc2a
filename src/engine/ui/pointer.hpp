// What the event system tells interface parts about the pointer. A component
// that wants pointer events also derives from PointerHandler and overrides the
// steps it cares about; the event system finds it on the object under the
// pointer or on the nearest parent that has one.
#pragma once

#include <glm/glm.hpp>

namespace kerb::engine {

class Object;

struct PointerEvent {
    glm::vec2 position{0.0F};      // pixels, origin top left
    glm::vec2 pressPosition{0.0F}; // where the current press began
    glm::vec2 delta{0.0F};         // movement since the previous frame
    Object* hit = nullptr;         // the graphic's object under the pointer, if any
};

class PointerHandler {
  public:
    PointerHandler() = default;
    PointerHandler(const PointerHandler&) = delete;
    PointerHandler& operator=(const PointerHandler&) = delete;
    virtual ~PointerHandler() = default;

    virtual void onPointerDown(const PointerEvent& /*event*/) {}
    virtual void onPointerUp(const PointerEvent& /*event*/) {}
    // Press and release on the same handler.
    virtual void onPointerClick(const PointerEvent& /*event*/) {}
    // The held pointer came onto, or left, this handler.
    virtual void onPointerEnter(const PointerEvent& /*event*/) {}
    virtual void onPointerExit(const PointerEvent& /*event*/) {}
    // The held pointer moved over this handler.
    virtual void onPointerMove(const PointerEvent& /*event*/) {}
    // A press made this the selected handler, or moved the selection away.
    virtual void onSelect(const PointerEvent& /*event*/) {}
    virtual void onDeselect(const PointerEvent& /*event*/) {}

    // Whether a tap on it does something now, so that it counts as a button
    // in the lookups of drivers and tests.
    [[nodiscard]] virtual bool clickable() const { return false; }
};

} // namespace kerb::engine
