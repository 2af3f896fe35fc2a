/*
 * Tints a control's target graphic by its state. Pointer events record down_ and inside_, then
 * refreshLook() picks the disabled, pressed or normal colour, with disabled taking precedence.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace kerb::engine {

bool Selectable::isInteractable() const {
    return interactable && groupsAllowInteraction(object());
}

// Falls back to the graphic on the same object, leaving a target that is already set, such as one
// linked by a layout, untouched.
void Selectable::awake() {
    if (!targetGraphic)
        if (Graphic* g = object().get<Graphic>()) targetGraphic = g->handle<Graphic>();
}

void Selectable::onEnable() {
    refreshLook();
}

void Selectable::onDisable() {
    // Switching a control off and on again starts it from its resting look.
    down_ = false;
    inside_ = false;
    if (Graphic* g = targetGraphic.get()) g->lookTint = Color{};
}

void Selectable::onPointerDown(const PointerEvent& /*event*/) {
    if (!isInteractable()) return;
    down_ = true;
    inside_ = true;
    refreshLook();
}

// Clears the press without asking isInteractable(), so a control disabled while held does not stay
// down.
void Selectable::onPointerUp(const PointerEvent& /*event*/) {
    down_ = false;
    refreshLook();
}

void Selectable::onPointerEnter(const PointerEvent& /*event*/) {
    inside_ = true;
    refreshLook();
}

void Selectable::onPointerExit(const PointerEvent& /*event*/) {
    inside_ = false;
    refreshLook();
}

void Selectable::refreshLook() {
    Graphic* g = targetGraphic.get();
    if (!g) return;
    if (!isInteractable())
        g->lookTint = colors.disabled;
    else
        g->lookTint = isPressed() ? colors.pressed : colors.normal;
}

} // namespace kerb::engine
