// The common part of the interface's controls (button, toggle, text field):
// whether they react, and the look of their target graphic as they do: normal,
// pressed while the pointer holds them down, dimmed when they cannot react.
// A control reacts when it is interactable and no canvas group above it says
// otherwise; one that does not still takes the taps that land on it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/render/color.hpp"
#include "engine/ui/pointer.hpp"

namespace kerb::engine {

class Graphic;

struct ColorLook {
    Color normal{1, 1, 1, 1};
    Color pressed{0.78F, 0.78F, 0.78F, 1};
    Color disabled{0.78F, 0.78F, 0.78F, 0.5F};
};

class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;
    ColorLook colors;
    // The graphic that shows the look; the object's own graphic by default.
    Handle<Graphic> targetGraphic;

    [[nodiscard]] bool isInteractable() const;
    // Held down by the pointer, which is still on it.
    [[nodiscard]] bool isPressed() const { return down_ && inside_; }

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override { refreshLook(); }

    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerEnter(const PointerEvent& event) override;
    void onPointerExit(const PointerEvent& event) override;
    [[nodiscard]] bool clickable() const override { return isInteractable(); }

  protected:
    void refreshLook();

  private:
    bool down_ = false;
    bool inside_ = false;
};

} // namespace kerb::engine
