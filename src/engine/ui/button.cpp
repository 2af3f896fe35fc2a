/*
 * Passes a click on to onClick's listeners only while isInteractable() holds.
 */
#include "engine/ui/button.hpp"

namespace kerb::engine {

void UIButton::onPointerClick(const PointerEvent& /*event*/) {
    if (isInteractable()) onClick.invoke();
}

} // namespace kerb::engine
