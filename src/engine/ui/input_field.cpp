/*
 * Keeps a field's text, caret and focus, and draws the caret as a separate graphic over the text.
 * Selection starts and ends an edit through onSelect and onDeselect; while it lasts, update
 * inserts what was typed and then applies the editing keys. Edits of text_ end in changed(), which
 * restarts the blink, refreshes the text and placeholder graphics and then tells listeners. The
 * caret counts bytes, so moves and deletions go through the boundary helpers to stay between UTF-8
 * characters.
 */
#include "engine/ui/input_field.hpp"

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_painter.hpp"

#include <cmath>

namespace kerb::engine {

namespace {

// UTF-8 continuation bytes have the bit form 10xxxxxx; a character's first byte never does.
bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0U) == 0x80U;
}

// Steps back one byte, then on over continuation bytes to the lead byte. In "aé" a caret at 3
// passes byte 2 and stops at 1.
std::size_t previousBoundary(const std::string& s, std::size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && continuation(s[at]))
        --at;
    return at;
}

std::size_t nextBoundary(const std::string& s, std::size_t at) {
    if (at >= s.size()) return s.size();
    ++at;
    while (at < s.size() && continuation(s[at]))
        ++at;
    return at;
}

// The printable characters of `typed`: whole UTF-8 sequences only, no control
// characters, so that what reaches the text raster is always sound text.
std::string printable(std::string_view typed) {
    std::string out;
    std::size_t i = 0;
    while (i < typed.size()) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        // The lead byte's top bits give the sequence length: 0xC3 shifted by 5 is 0x6, so two
        // bytes. A stray continuation byte such as 0x80 fits no case and gets 0.
        const std::size_t length = lead < 0x80U            ? 1
                                   : (lead >> 5U) == 0x6U  ? 2
                                   : (lead >> 4U) == 0xEU  ? 3
                                   : (lead >> 3U) == 0x1EU ? 4
                                                           : 0;
        bool whole = length > 0 && i + length <= typed.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = continuation(typed[i + k]);
        // Drops one byte only, so reading resumes at the next: in 0xC3 0x28 the 0xC3 goes and the
        // "(" after it is kept.
        if (!whole) {
            ++i;
            continue;
        }
        // Among single bytes, those below 0x20 (tab and newline included) and 0x7F are control
        // codes and are left out.
        if (length > 1 || (lead >= 0x20U && lead != 0x7FU)) out.append(typed.substr(i, length));
        i += length;
    }
    return out;
}

// The caret, drawn over the field's text while it has focus.
class InputCaret final : public Graphic {
  public:
    explicit InputCaret(Handle<InputField> field) : field_(std::move(field)) { raycastTarget = false; }

    void draw(UIPainter& painter) const override {
        const InputField* field = field_.get();
        const TextGraphic* text = field ? field->textComponent.get() : nullptr;
        if (!text || !field->focused()) return;
        if (field->caretBlinkRate > 0) {
            const double period = 1.0 / field->caretBlinkRate;
            // Counts from the last edit, so the caret is lit right after typing or moving. At a
            // rate of 0.85 the period is about 1.18 s: lit for the first 0.59 s, hidden for the
            // rest.
            if (std::fmod(world().time().unscaledTime - field->lastEdit(), period) >= period / 2) return;
        }
        const draw::Rect& rect = painter.node().rect;
        const draw::TextStyle style = text->lineStyle();
        const auto width = [&](std::string_view s) {
            return s.empty() ? 0.0F : painter.textNow(s, style).box.width;
        };
        const float line = width(field->text());
        const float before = width(std::string_view(field->text()).substr(0, field->caretPosition()));
        const float height = text->fontSize * 1.2F;
        // The spare width places the line's left edge, then the width before the caret is added: a
        // rectangle 200 wide, a line of 80, a factor of 0.5 and 30 before the caret give rect.x +
        // 90.
        const float x = rect.x + (rect.width - line) * horizontalAlign(text->alignment) + before;
        const float y = rect.y + (rect.height - height) * verticalAlign(text->alignment);
        painter.quad(nullptr, {x - field->caretWidth * 0.5F, y, field->caretWidth, height}, std::nullopt,
                     field->caretColor);
    }

  private:
    Handle<InputField> field_;
};

} // namespace

void InputField::setText(std::string text) {
    // Setting the same text fires no event, so a listener that writes back the value it was given
    // does not loop.
    if (text == text_) return;
    text_ = std::move(text);
    // Set before changed(), so listeners never see a caret past the end of the new text.
    caret_ = text_.size();
    changed();
}

void InputField::changed() {
    lastEdit_ = world().time().unscaledTime;
    showText();
    onValueChanged.invoke(text_);
}

void InputField::showText() {
    if (TextGraphic* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::activate() {
    // A repeated call while focused must not throw the caret to the end.
    if (focused_) return;
    focused_ = true;
    caret_ = text_.size();
    lastEdit_ = world().time().unscaledTime;
    if (Input* input = world().findSystem<Input>()) input->setTextEntry(true);
    ensureCaret();
}

void InputField::deactivate() {
    // Deselecting and disabling both come here; the guard lets onEndEdit fire once per edit.
    if (!focused_) return;
    focused_ = false;
    if (Input* input = world().findSystem<Input>()) input->setTextEntry(false);
    onEndEdit.invoke(text_);
}

void InputField::ensureCaret() {
    TextGraphic* text = textComponent.get();
    // Made once and reused by later edits. Without a text component nothing is made, and the next
    // activation tries again.
    if (caretObject_ || !text) return;
    Object& caret = world().createObject("Caret", &text->object());
    auto& rt = caret.add<RectTransform>();
    // Anchors from 0 to 1 with no size delta give the caret the text's own rectangle, which
    // InputCaret::draw relies on to line up with the letters.
    rt.setAnchorMin(glm::vec2(0.0F));
    rt.setAnchorMax(glm::vec2(1.0F));
    rt.setSizeDelta(glm::vec2(0.0F));
    rt.setAnchoredPosition(glm::vec2(0.0F));
    caret.add<InputCaret>(handle<InputField>());
    caretObject_ = caret.handle();
}

void InputField::onEnable() {
    Selectable::onEnable();
    showText();
}

void InputField::onDisable() {
    Selectable::onDisable();
    deactivate();
}

void InputField::onDestroy() {
    // The caret hangs under the text object, which need not be below this field, so it is
    // destroyed explicitly.
    if (Object* caret = caretObject_.get()) caret->destroy();
}

void InputField::onSelect(const PointerEvent& /*event*/) {
    if (isInteractable()) activate();
}

void InputField::onDeselect(const PointerEvent& /*event*/) {
    deactivate();
}

void InputField::insert(std::string_view typed) {
    const std::string clean = printable(typed);
    // update calls this each focused frame; returning when nothing printable came keeps
    // onValueChanged quiet and lets the caret blink.
    if (clean.empty()) return;
    text_.insert(caret_, clean);
    caret_ += clean.size();
    changed();
}

void InputField::update() {
    if (!focused_) return;
    const Input* input = world().findSystem<Input>();
    if (!input) return;
    // Typed text goes in before the keys apply, so a backspace in the same frame removes its last
    // character.
    insert(input->typedText());
    const auto moveCaret = [this](std::size_t to) {
        caret_ = to;
        lastEdit_ = world().time().unscaledTime;
    };
    if (input->keyPressed(Key::Backspace) && caret_ > 0) {
        const std::size_t from = previousBoundary(text_, caret_);
        text_.erase(from, caret_ - from);
        caret_ = from;
        changed();
    }
    if (input->keyPressed(Key::Delete) && caret_ < text_.size()) {
        text_.erase(caret_, nextBoundary(text_, caret_) - caret_);
        changed();
    }
    if (input->keyPressed(Key::Left)) moveCaret(previousBoundary(text_, caret_));
    if (input->keyPressed(Key::Right)) moveCaret(nextBoundary(text_, caret_));
    if (input->keyPressed(Key::Home)) moveCaret(0);
    if (input->keyPressed(Key::End)) moveCaret(text_.size());
    if (input->keyPressed(Key::Enter)) {
        // Giving up the selection ends the edit, as a tap elsewhere would.
        EventSystem* events = world().findSystem<EventSystem>();
        // A field focused through activate() alone may not be the selected object; it then ends
        // the edit itself.
        if (events && events->selected() == &object())
            events->setSelected(nullptr);
        else
            deactivate();
    }
}

} // namespace kerb::engine
