// A switch: a click flips it, and its graphic (a check mark, a knob) is drawn
// only while it is on. onValueChanged hears every change, from a click or from
// code, unless code sets it quietly.
#pragma once

#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace kerb::engine {

class Toggle : public Selectable {
  public:
    Handle<Graphic> graphic;
    UIEvent<bool> onValueChanged;

    [[nodiscard]] bool isOn() const { return on_; }
    void setIsOn(bool on, bool notify = true);

    void onEnable() override;
    void onPointerClick(const PointerEvent& event) override;

  private:
    void showGraphic();
    bool on_ = true;
};

} // namespace kerb::engine
