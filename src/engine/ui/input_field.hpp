// A one-line text field. A tap selects it and gives it focus; while focused it
// takes the text typed each frame from Input at its caret, and the editing
// keys (backspace, delete, left, right, home, end; enter ends the edit).
// Losing the selection ends the edit too. The text shows through a text part
// (usually a child), with a placeholder graphic while it is empty, and a
// blinking caret while it has focus.
#pragma once

#include "engine/render/color.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

#include <string>

namespace kerb::engine {

class TextGraphic;

class InputField : public Selectable {
  public:
    Handle<TextGraphic> textComponent;
    Handle<Graphic> placeholder;
    Color caretColor{0.2F, 0.2F, 0.2F, 1};
    float caretWidth = 4;
    float caretBlinkRate = 0.85F; // blinks a second; 0 keeps it on
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    [[nodiscard]] const std::string& text() const { return text_; }
    // Replaces the text (the caret goes to its end) and tells onValueChanged
    // when it changed.
    void setText(std::string text);
    [[nodiscard]] bool focused() const { return focused_; }
    // In bytes of the text, always at a character boundary.
    [[nodiscard]] std::size_t caretPosition() const { return caret_; }
    // When the caret was last moved or the text changed, in real seconds.
    [[nodiscard]] double lastEdit() const { return lastEdit_; }

    void activate();
    // Ends the edit: focus goes and onEndEdit hears the text.
    void deactivate();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void onSelect(const PointerEvent& event) override;
    void onDeselect(const PointerEvent& event) override;

  private:
    void changed();
    void showText();
    void ensureCaret();
    void insert(std::string_view typed);

    std::string text_;
    std::size_t caret_ = 0;
    bool focused_ = false;
    double lastEdit_ = 0;
    Handle<Object> caretObject_;
};

} // namespace kerb::engine
