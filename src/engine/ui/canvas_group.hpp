// Settings for a whole interface subtree: an opacity that multiplies down the
// tree, whether its selectables react (interactable) and whether its graphics
// take the pointer at all (blocksRaycasts). A see-through group that still
// blocks keeps taps from reaching what lies below it.
#pragma once

#include "engine/core/component.hpp"

namespace kerb::engine {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Whether the groups from this object up allow interaction.
[[nodiscard]] bool groupsAllowInteraction(const Object& object);

} // namespace kerb::engine
