/*
 * Drives buttons, toggles and text fields through injected pointer and key input, then checks
 * their state, their look and what their listeners heard. The controls are built first and a frame
 * is run before the first tap; after that, the tests alternate input with checks. The text field
 * tests share a fixture that wires one field to its text and hint and records each callback.
 */
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "ui_fixture.hpp"

using namespace kerb::engine;
using namespace kerb::engine::testing;

TEST_F(UiTest, ButtonClicksOnlyWhileItCanReactAndLooksPressedWhileHeld) {
    Image& face = box("Play", {0, 0});
    auto& button = face.object().add<UIButton>();
    int clicks = 0;
    button.onClick.listen([&] { ++clicks; });
    frame();
    const glm::vec2 at = pixel({0, 0});

    press(at);
    EXPECT_EQ(face.lookTint, button.colors.pressed);
    move(pixel({0, 300})); // held but off the button: resting look
    EXPECT_EQ(face.lookTint, button.colors.normal);
    move(at);
    release(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(face.lookTint, button.colors.normal);

    // The group sits on the button's own object, and either flag alone stops the click. The group
    // is tried first, then switched back on so that the second tap tests only the button's own
    // flag.
    auto& group = face.object().add<CanvasGroup>();
    group.interactable = false;
    tap(at);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(face.lookTint, button.colors.disabled);
    group.interactable = true;
    button.interactable = false;
    tap(at);
    EXPECT_EQ(clicks, 1);
    button.interactable = true;

    // A listener owned by something gone hears nothing; switching the button
    // off while held drops the pressed look.
    {
        Life owner;
        button.onClick.listen(owner.watch(), [&] { clicks += 100; });
    }
    tap(at);
    // The owner died with the block, so this tap adds 1 and not 101.
    EXPECT_EQ(clicks, 2);
    press(at);
    // No frame is run between off and on, so the release of the press must come from the switch
    // itself. The tint falls back to the plain default colour, not to `colors.normal`.
    face.object().setActive(false);
    face.object().setActive(true);
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(face.lookTint, Color{});
}

TEST_F(UiTest, ToggleFlipsOnClickAndShowsItsGraphicOnlyWhenOn) {
    Image& back = box("Switch", {0, 0});
    Image& knob = box(back.object(), "Knob", {0, 0}, {40, 40});
    // The knob lies over the middle of the switch, exactly where the taps land.
    knob.raycastTarget = false;
    auto& toggle = back.object().add<Toggle>();
    toggle.graphic = knob.handle<Graphic>();
    std::vector<bool> heard;
    toggle.onValueChanged.listen([&](bool on) { heard.push_back(on); });
    frame();
    tap(pixel({0, 0}));
    // The first tap turns it off, so a new toggle starts on.
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FALSE(knob.enabled());
    tap(pixel({0, 0}));
    // The second argument keeps listeners quiet: `heard` stays at the two taps, yet the graphic
    // still follows the new state.
    toggle.setIsOn(false, false);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_FALSE(knob.enabled());
}

namespace {

class InputFieldTest : public UiTest {
  protected:
    InputFieldTest()
        : background(box("Field", {0, 0}, {600, 120})),
          shown(rect(background.object(), "Text", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}})
                    .add<Text>()),
          hint(rect(background.object(), "Hint", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}})
                   .add<Text>()),
          field(background.object().add<InputField>()) {
        shown.raycastTarget = false;
        hint.raycastTarget = false;
        hint.text = "Level";
        field.textComponent = shown.handle<TextGraphic>();
        field.placeholder = hint.handle<Graphic>();
        field.onValueChanged.listen([this](const std::string& t) { changes.push_back(t); });
        field.onEndEdit.listen([this](const std::string& t) { ended.push_back(t); });
        frame();
    }
    void type(std::string_view text) {
        // The whole string arrives in one frame and makes one change report, which is why "42" is
        // a single entry in `changes`.
        input.injectText(text);
        frame();
    }
    void key(Key k) {
        input.injectKey(k);
        frame();
    }

    // Must stay declared before the other references: members are initialised in this order, and
    // the rest are built on its object.
    Image& background;
    Text& shown;
    Text& hint;
    InputField& field;
    std::vector<std::string> changes;
    std::vector<std::string> ended;
};

} // namespace

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocused) {
    type("12");
    EXPECT_EQ(field.text(), "");
    tap(pixel({0, 0}));
    EXPECT_TRUE(field.focused());
    EXPECT_TRUE(input.textEntry());
    // The literal is split because a hex escape swallows every hex digit after it, so "\x012"
    // would be one character.
    type("4\x01"
         "2");            // a control character is dropped
    type("\xc3\xa9\xff"); // "é", then a stray byte that is no character
    EXPECT_EQ(field.text(), "42\xc3\xa9");
    EXPECT_EQ(shown.text, "42\xc3\xa9");
    EXPECT_FALSE(hint.enabled());

    // From "42é" with the caret at the end: Backspace gives "42", Home and "x" give "x42" with the
    // caret at 1, Right moves it to 2, and Delete removes the "2" after it. Moving the caret
    // reports no change.
    key(Key::Backspace); // the whole two-byte character goes
    key(Key::Home);
    type("x");
    key(Key::Right);
    key(Key::Delete);
    EXPECT_EQ(field.text(), "x4");
    EXPECT_EQ(field.caretPosition(), 2U);
    EXPECT_EQ(changes, (std::vector<std::string>{"42", "42\xc3\xa9", "42", "x42", "x4"}));

    key(Key::Enter);
    EXPECT_FALSE(field.focused());
    EXPECT_FALSE(input.textEntry());
    EXPECT_EQ(events.selected(), nullptr);
    EXPECT_EQ(ended, (std::vector<std::string>{"x4"}));
    type("9");
    EXPECT_EQ(field.text(), "x4");
}

TEST_F(InputFieldTest, ATapElsewhereOrSwitchingOffEndsTheEdit) {
    tap(pixel({0, 0}));
    type("7");
    tap(pixel({0, 600}));
    EXPECT_FALSE(field.focused());
    EXPECT_EQ(ended, (std::vector<std::string>{"7"}));

    tap(pixel({0, 0}));
    // Switching off reports the end of the edit at once, without a frame, even though this second
    // edit changed nothing.
    background.object().setActive(false);
    EXPECT_EQ(ended, (std::vector<std::string>{"7", "7"}));
    background.object().setActive(true);

    field.setText("");
    EXPECT_TRUE(hint.enabled());
    field.interactable = false;
    tap(pixel({0, 0}));
    EXPECT_FALSE(field.focused());
}
