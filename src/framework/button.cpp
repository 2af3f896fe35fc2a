/*
 * Turns pointer reports into button behaviour in two layers. The entry points keep the held state,
 * ask Reacts, call the matching virtual state handler and, for press, release and click, raise the
 * framework's input event. Those three handlers fire their UI event first, then change the
 * picture, then play the scale; press also shifts the children, and release or exit brings them
 * back. Pictures pass through SetSprite, which also records them as the enabled-state one. Scales
 * share one sequence name, so a new one replaces the last.
 */
#include "framework/button.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "framework/events.hpp"

namespace Vandrel {

namespace engine = kerb::engine;

// --- entry points ---------------------------------------------------------------

void Button::onPointerDown(const engine::PointerEvent& /*event*/) {
    // Recorded before the check, so a hold counts even on a blocked button: if its canvas group
    // allows interaction again mid-hold, update starts sending moves without a new press.
    active = true;
    if (!Reacts()) return;
    OnPointerDown();
    if (!disableStaticHandlers) Events::OnButtonDown();
}

void Button::onPointerUp(const engine::PointerEvent& /*event*/) {
    // Cleared even when the button does not react; otherwise one disabled mid-hold would still
    // count as held once enabled again.
    active = false;
    if (!Reacts()) return;
    OnPointerUp();
    if (!disableStaticHandlers) Events::OnButtonUp();
}

void Button::onPointerClick(const engine::PointerEvent& /*event*/) {
    if (!Reacts()) return;
    OnPointerClick();
    if (!disableStaticHandlers) Events::OnButtonClicked();
}

void Button::onPointerEnter(const engine::PointerEvent& /*event*/) {
    // Entering counts only during a hold, so plain hovering changes nothing. Leaving keeps the
    // hold, and a return can still play the enter state.
    if (active && Reacts()) OnPointerEnter();
}

void Button::onPointerExit(const engine::PointerEvent& /*event*/) {
    if (active && Reacts()) OnPointerExit();
}

void Button::onSelect(const engine::PointerEvent& /*event*/) {
    if (Reacts()) OnSelect();
}

bool Button::Reacts() const {
    return interactable && kerb::engine::groupsAllowInteraction(object());
}

bool Button::clickable() const {
    return Reacts() && isActiveAndEnabled();
}

void Button::update() {
    if (active && Reacts()) OnPointerMove();
}

void Button::onApplicationFocus(bool focused) {
    if (focused) return;
    if (auto* standard = part<engine::UIButton>()) {
        standard->setEnabled(false);
        standard->setEnabled(true);
    }
}

void Button::OnMove() {
    if (Reacts()) OnPointerMove();
}

// --- state handlers -----------------------------------------------------------------

void Button::OnPointerDown() {
    pointerDown.invoke();
    OnPointerDownSprites();
    OnPointerDownScale();
    if (isDependentContent) {
        moveContent(contentOffset);
        isContentMoved = true;
    }
}

void Button::OnPointerUp() {
    pointerUp.invoke();
    OnPointerUpSprites();
    OnPointerUpScale();
    moveContentBack();
}

void Button::OnPointerClick() {
    pointerClick.invoke();
    OnPointerClickSprites();
    OnPointerClickScale();
}

void Button::OnPointerEnter() {
    OnPointerEnterSprites();
    OnPointerEnterScale();
}

void Button::OnPointerExit() {
    OnPointerExitSprites();
    OnPointerExitScale();
    moveContentBack();
}

void Button::OnPointerMove() {
    pointerMove.invoke();
}
void Button::OnSelect() {}

void Button::moveContent(glm::vec3 by) {
    for (engine::Object* child : object().children())
        child->transform().localPosition += by;
}

void Button::moveContentBack() {
    // The flag lets only the first of exit and release undo the shift. With an offset of y -4, a
    // child at 10 goes to 6 on press, back to 10 on exit, and the release that follows leaves it
    // there.
    if (!isDependentContent || !isContentMoved) return;
    moveContent(-contentOffset);
    isContentMoved = false;
}

void Button::showSprite(const std::optional<Sprite>& sprite) {
    // A state without a picture keeps the current one; passing the empty optional on would
    // overwrite the enabled-state picture.
    if (sprite) SetSprite(sprite);
}
void Button::OnPointerEnterSprites() {
    showSprite(buttonSprites.onPointerEnter);
}
void Button::OnPointerExitSprites() {
    showSprite(buttonSprites.onPointerExit);
}
void Button::OnPointerDownSprites() {
    showSprite(buttonSprites.onPointerDown);
}
void Button::OnPointerUpSprites() {
    showSprite(buttonSprites.onPointerUp);
}
void Button::OnPointerClickSprites() {
    showSprite(buttonSprites.onPointerClick);
}
void Button::OnSelectSprites() {
    showSprite(buttonSprites.onSelect);
}

void Button::playScale(const ButtonScaleParameter& state, bool unscaled) {
    // Returns before the stop, so a state without a scale lets the running animation play on.
    if (state.scale == 0) return;
    StopTween(AnimationName, false);
    Sequence({Scale(state.time, state.scale), Name(std::string(AnimationName))}).setUnscaled(unscaled);
}
// Press and release also play while the game stands still at time scale 0.
void Button::OnPointerDownScale() {
    playScale(buttonScale.onPointerDown, true);
}
void Button::OnPointerUpScale() {
    playScale(buttonScale.onPointerUp, true);
}
void Button::OnPointerEnterScale() {
    playScale(buttonScale.onPointerEnter, false);
}
void Button::OnPointerExitScale() {
    playScale(buttonScale.onPointerExit, false);
}
void Button::OnPointerClickScale() {
    playScale(buttonScale.onPointerClick, false);
}
void Button::OnSelectScale() {
    playScale(buttonScale.onSelect, false);
}

// --- interaction --------------------------------------------------------------------

namespace {
// The object's first button: the one whose interaction the handlers switch.
Button& firstButton(Button& self) {
    Button* first = self.object().get<Button>();
    return first ? *first : self;
}
} // namespace

void Button::OnInteractionsEnable() {
    showSprite(buttonSprites.onEnabled);
    // EnableInteractions has already set the caller's own switch. A call on the second of two
    // buttons therefore switches both, while a call on the first leaves the second alone.
    firstButton(*this).interactable = true;
}

void Button::OnInteractionsDisable() {
    // Shown without becoming the enabled-state picture, so enabling again brings that one back.
    if (buttonSprites.onDisabled) showOnFirstNode(buttonSprites.onDisabled);
    firstButton(*this).interactable = false;
}

void Button::EnableInteractions() {
    interactable = true;
    OnInteractionsEnable();
}
void Button::DisableInteractions() {
    interactable = false;
    OnInteractionsDisable();
}
void Button::SetInteractions(bool value) {
    interactable = value;
    if (value)
        OnInteractionsEnable();
    else
        OnInteractionsDisable();
}
// The button's own switch only: it can be true while a canvas group still makes Reacts answer
// false.
bool Button::IsInteractable() {
    return interactable;
}

void Button::SetSprite(const std::optional<Sprite>& sprite) {
    buttonSprites.onEnabled = sprite;
    showOnFirstNode(sprite);
}

void Button::showOnFirstNode(const std::optional<Sprite>& sprite) {
    Node* first = object().get<Node>();
    // The base version is called by name for this node: the virtual SetSprite would come back here
    // without end.
    if (!first || first == this)
        Node::SetSprite(sprite);
    else
        first->SetSprite(sprite);
}

} // namespace Vandrel
