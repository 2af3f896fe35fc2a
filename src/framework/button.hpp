// The framework's pointer button: a display node on an interface object that
// turns the pointer's press, release, click, enter, exit and select into press
// animations (sequences named "button.animation"), per-state pictures, four
// events that screens listen to, and the framework's input events. While it is
// pressed, its direct children can be moved by an offset, so the face of the
// button sinks under the finger. Like the interface's own controls, it takes
// no tap while a canvas group on it or above it is not interactable.
#pragma once

#include "engine/render/sprite.hpp"
#include "engine/ui/pointer.hpp"
#include "engine/ui/ui_event.hpp"
#include "framework/node.hpp"

#include <optional>

namespace Vandrel {

using kerb::engine::Sprite;

struct ButtonSprites {
    std::optional<Sprite> onPointerEnter;
    std::optional<Sprite> onPointerExit;
    std::optional<Sprite> onPointerDown;
    std::optional<Sprite> onPointerUp;
    std::optional<Sprite> onPointerClick;
    std::optional<Sprite> onSelect;
    std::optional<Sprite> onDisabled;
    std::optional<Sprite> onEnabled;
};

// A press scale: `scale` 0 means no animation for that state.
struct ButtonScaleParameter {
    double scale = 0;
    double time = 0;
};

struct ButtonScale {
    ButtonScaleParameter onPointerEnter;
    ButtonScaleParameter onPointerExit;
    ButtonScaleParameter onPointerDown;
    ButtonScaleParameter onPointerUp;
    ButtonScaleParameter onPointerClick;
    ButtonScaleParameter onSelect;
};

class Button : public Node, public kerb::engine::PointerHandler {
  public:
    static constexpr std::string_view AnimationName = "button.animation";

    // Raises no framework input events.
    bool disableStaticHandlers = false;
    bool interactable = true;
    // The pointer is held down on the button.
    bool active = false;
    ButtonSprites buttonSprites;
    ButtonScale buttonScale;
    kerb::engine::UIEvent<> pointerClick;
    kerb::engine::UIEvent<> pointerUp;
    kerb::engine::UIEvent<> pointerDown;
    // Every frame while the pointer is held.
    kerb::engine::UIEvent<> pointerMove;
    bool isDependentContent = true;
    glm::vec3 contentOffset{0.0F};
    bool isContentMoved = false;

    // --- the pointer, as the interface's event system reports it ---------------
    void onPointerClick(const kerb::engine::PointerEvent& event) override;
    void onPointerDown(const kerb::engine::PointerEvent& event) override;
    void onPointerUp(const kerb::engine::PointerEvent& event) override;
    void onPointerEnter(const kerb::engine::PointerEvent& event) override;
    void onPointerExit(const kerb::engine::PointerEvent& event) override;
    void onSelect(const kerb::engine::PointerEvent& event) override;
    [[nodiscard]] bool clickable() const override;
    // Reacts to the pointer: interactable, and no canvas group above it holds its controls still.
    [[nodiscard]] bool Reacts() const;

    // --- state handlers -----------------------------------------------------------
    virtual void OnPointerEnter();
    virtual void OnPointerExit();
    virtual void OnPointerDown();
    virtual void OnPointerUp();
    virtual void OnPointerClick();
    virtual void OnPointerMove();
    virtual void OnSelect();
    virtual void OnPointerEnterSprites();
    virtual void OnPointerExitSprites();
    virtual void OnPointerDownSprites();
    virtual void OnPointerUpSprites();
    virtual void OnPointerClickSprites();
    virtual void OnSelectSprites();
    virtual void OnPointerEnterScale();
    virtual void OnPointerExitScale();
    virtual void OnPointerDownScale();
    virtual void OnPointerUpScale();
    virtual void OnPointerClickScale();
    virtual void OnSelectScale();
    virtual void OnInteractionsEnable();
    virtual void OnInteractionsDisable();
    virtual void EnableInteractions();
    virtual void DisableInteractions();
    virtual void SetInteractions(bool value);
    [[nodiscard]] virtual bool IsInteractable();
    void OnMove();

    // Makes `sprite` the enabled-state picture and shows it through the object's first node.
    using Node::SetSprite;
    void SetSprite(const std::optional<Sprite>& sprite) override;

    // While held: the move handler, every frame.
    void update() override;
    // Losing focus resets the engine's standard button on the same object.
    void onApplicationFocus(bool focused) override;

  private:
    void showSprite(const std::optional<Sprite>& sprite);
    void showOnFirstNode(const std::optional<Sprite>& sprite);
    void playScale(const ButtonScaleParameter& state, bool unscaled);
    void moveContent(glm::vec3 by);
    void moveContentBack();
};

} // namespace Vandrel
