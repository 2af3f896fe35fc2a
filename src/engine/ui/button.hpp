// The engine's standard button: a click on it, while it can react, raises
// onClick. It looks pressed while held down.
#pragma once

#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace kerb::engine {

class UIButton : public Selectable {
  public:
    UIEvent<> onClick;

    void onPointerClick(const PointerEvent& event) override;
};

} // namespace kerb::engine
