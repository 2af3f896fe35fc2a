/*
 * Flips a stored flag on a click, enables or disables the linked graphic to match, then tells
 * listeners, who already see the new state.
 */
#include "engine/ui/toggle.hpp"

#include "engine/ui/graphic.hpp"

namespace kerb::engine {

void Toggle::setIsOn(bool on, bool notify) {
    if (on_ == on) return;
    on_ = on;
    showGraphic();
    if (notify) onValueChanged.invoke(on_);
}

void Toggle::onEnable() {
    Selectable::onEnable();
    showGraphic();
}

void Toggle::onPointerClick(const PointerEvent& /*event*/) {
    if (isInteractable()) setIsOn(!on_);
}

void Toggle::showGraphic() {
    if (Graphic* g = graphic.get()) g->setEnabled(on_);
}

} // namespace kerb::engine
