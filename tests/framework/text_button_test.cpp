/*
 * Exercises the text, button, input event and appearance components, mostly by calling their
 * handlers directly and stepping frames. A button reaction can show up in four places: its own
 * events, the static events shared by all buttons of a world, the tweens that scale it, and its
 * picture or moved content. The button fixture writes the first two into one log, so a test can
 * compare their order as a whole. Timing tests set the time scale to zero to prove that animations
 * follow real time. The last tests cover picture cropping and reading back drawn pixels.
 */
#include "engine/draw/window.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "fixture.hpp"
#include "framework/appearance.hpp"
#include "framework/button.hpp"
#include "framework/events.hpp"
#include "framework/example_class.hpp"
#include "framework/text.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace kerb;

namespace {

using TextTest = test::FrameworkTest;

// Records events in the order they arrive, the button's own and the static ones together. The
// static subscriptions are kept in the fixture so that they last as long as the test.
struct ButtonTest : test::FrameworkTest {
    engine::Object& obj = object("button");
    engine::Object& face = object("face", &obj);
    Vandrel::Button& button = obj.add<Vandrel::Button>();
    engine::PointerEvent at;
    std::vector<std::string> log;
    std::vector<Vandrel::Subscription> subscriptions;

    ButtonTest() {
        button.pointerDown.listen([this] { log.emplace_back("down"); });
        button.pointerUp.listen([this] { log.emplace_back("up"); });
        button.pointerClick.listen([this] { log.emplace_back("click"); });
        subscriptions.push_back(
            Vandrel::Events::ButtonDown().Add([this] { log.emplace_back("static down"); }));
        subscriptions.push_back(Vandrel::Events::ButtonUp().Add([this] { log.emplace_back("static up"); }));
        subscriptions.push_back(
            Vandrel::Events::ButtonClicked().Add([this] { log.emplace_back("static click"); }));
    }
    // Same order as a real tap through the event system: the click comes after the release.
    void tap() {
        button.onPointerDown(at);
        button.onPointerUp(at);
        button.onPointerClick(at);
    }
};

// Only the name is filled in, which is enough to tell which picture a button shows.
engine::Sprite picture(const std::string& name) {
    engine::Sprite s;
    s.name = name;
    return s;
}

} // namespace

TEST_F(TextTest, TemplatesFillTheirPlaceholdersInOrder) {
    engine::Object& o = object("label");
    auto& ui = o.add<engine::Text>();
    auto& rich = o.add<engine::RichText>();
    auto& world3d = o.add<engine::WorldText>();
    auto& text = o.add<Vandrel::Text>();
    text.parameter = "{0} of {1}, {0}!";
    struct Case {
        std::vector<int> values;
        std::string shown;
    };
    // A placeholder without a value stays as it is, so one value leaves {1} in the text, and no
    // values leave the template whole. A value without a placeholder, such as 99, is ignored.
    for (const Case& c : std::vector<Case>{{{3, 7}, "3 of 7, 3!"},
                                           {{3}, "3 of {1}, 3!"},
                                           {{}, "{0} of {1}, {0}!"},
                                           {{-5, 12, 99}, "-5 of 12, -5!"}}) {
        text.SetData(c.values);
        EXPECT_EQ(ui.text, c.shown);
        EXPECT_EQ(rich.text, c.shown);
        EXPECT_EQ(world3d.text, c.shown);
    }
    // Each replacement runs over the result so far.
    text.parameter = "{0}";
    // {0} first becomes {1}, which the second replacement then turns into x. A value that looks
    // like a later placeholder is therefore replaced as well.
    text.SetData(std::vector<std::string>{"{1}", "x"});
    EXPECT_EQ(text.GetValue(), "x");
    text.parameter = "{1}{0}";
    // Index 0 goes first wherever it stands: {1}{0} becomes {1}{1}, and then both turn into x.
    text.SetData(std::vector<std::string>{"{1}", "x"});
    EXPECT_EQ(text.GetValue(), "xx");
}

TEST_F(TextTest, TheShownTextAndTheTemplateAreKeptApart) {
    engine::Object& o = object("label");
    auto& ui = o.add<engine::Text>();
    auto& rich = o.add<engine::RichText>();
    auto& text = o.add<Vandrel::Text>();
    // SetText changes the shown text and the template together, while SetValue further down
    // changes only what is shown and leaves abc as the template.
    text.SetText("abc");
    EXPECT_EQ(text.GetText(), "abc");
    text.SetValue("x");
    EXPECT_EQ(text.GetText(), "x");
    EXPECT_EQ(text.parameter, "abc");
    rich.text = "rich";
    EXPECT_EQ(text.GetValue(), "x"); // the UI text is read first
    EXPECT_EQ(ui.text, "x");

    // With no text component on the object there is nothing to show or read, so the getter gives
    // an empty string.
    auto& bare = object("bare").add<Vandrel::Text>();
    bare.SetText("abc");
    EXPECT_EQ(bare.GetText(), "");
}

TEST_F(ButtonTest, ATapRaisesItsEventsAndTheStaticOnes) {
    tap();
    EXPECT_EQ(log,
              (std::vector<std::string>{"down", "static down", "up", "static up", "click", "static click"}));
    log.clear();
    // Silences only the shared events; the button's own listeners still run.
    button.disableStaticHandlers = true;
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(ButtonTest, APressThatCannotReactOnlyMarksItActive) {
    button.interactable = false;
    // Gives the press a scale to animate to, so that the empty tween list below means the press
    // was refused and not that there was nothing to play.
    button.buttonScale.onPointerDown = {0.9, 0.1};
    button.onPointerDown(at);
    EXPECT_TRUE(button.active);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(button.GetTweens().empty());
    frames(1);
    EXPECT_TRUE(log.empty()); // nor the move event while held
}

TEST_F(ButtonTest, TheContentSinksOnPressAndRisesOnLeavingOnlyOnce) {
    // The offset is added to the child's position on press and taken back once: 20 goes to 12,
    // then to 20 on leaving. The release that follows must not add 8 again and end at 28, which is
    // what isContentMoved guards.
    button.contentOffset = {0, -8, 0};
    face.transform().localPosition = {0, 20, 0};
    button.onPointerDown(at);
    EXPECT_EQ(face.transform().localPosition, glm::vec3(0, 12, 0));
    button.onPointerExit(at);
    EXPECT_EQ(face.transform().localPosition, glm::vec3(0, 20, 0));
    button.onPointerUp(at);
    EXPECT_EQ(face.transform().localPosition, glm::vec3(0, 20, 0));
    EXPECT_FALSE(button.isContentMoved);
}

TEST_F(ButtonTest, PressAndReleaseScalesPlayOnRealTime) {
    button.buttonScale.onPointerDown = {0.9, 0.1};
    button.buttonScale.onPointerUp = {1, 0.1};
    // With game time stopped, the scale can change only if the tweens run on real time.
    world.time().timeScale = 0;
    button.onPointerDown(at);
    // Three frames catch the press animation partway, between 1 and 0.9; the eight frames used
    // further down are enough to finish one.
    frames(3);
    EXPECT_LT(button.GetScale(), 1.0F);
    EXPECT_GT(button.GetScale(), 0.9F);
    button.onPointerUp(at); // stops the press animation
    // One tween, not two: a press animation left running would pull the scale towards 0.9 while
    // the release pulls it towards 1.
    EXPECT_EQ(button.GetTweens().size(), 1U);
    frames(8);
    EXPECT_NEAR(button.GetScale(), 1, 1e-5);
    button.onPointerDown(at);
    frames(8);
    EXPECT_NEAR(button.GetScale(), 0.9, 1e-5);
}

TEST_F(ButtonTest, HeldButtonsRaiseTheMoveEventEveryFrame) {
    int moves = 0;
    button.pointerMove.listen([&] { ++moves; });
    // Frames before the press and after the release add nothing, so the count of 3 comes from the
    // three held frames alone.
    frames(2);
    button.onPointerDown(at);
    frames(3);
    button.onPointerUp(at);
    frames(2);
    EXPECT_EQ(moves, 3);
}

TEST_F(ButtonTest, SwitchingInteractionOffShowsTheDisabledPictureUntilEnabledAgain) {
    obj.add<engine::Image>();
    button.buttonSprites.onEnabled = picture("on");
    button.buttonSprites.onDisabled = picture("off");
    button.buttonSprites.onPointerDown = picture("pressed");
    // Reads through overrideSprite, so it may be called only after the button has set a picture.
    auto shown = [&] { return obj.get<engine::Image>()->overrideSprite->name; };

    button.SetInteractions(false);
    EXPECT_EQ(shown(), "off");
    EXPECT_FALSE(button.IsInteractable());
    tap();
    EXPECT_TRUE(log.empty());
    button.EnableInteractions();
    EXPECT_EQ(shown(), "on");
    // A state's picture becomes the one shown on enabling.
    button.onPointerDown(at);
    EXPECT_EQ(shown(), "pressed");
    // Switching off and on again brings back the pressed picture, not the one first set as
    // onEnabled, because the press above replaced it.
    button.DisableInteractions();
    button.SetInteractions(true);
    EXPECT_EQ(shown(), "pressed");
}

TEST_F(ButtonTest, LosingFocusResetsTheStandardButtonOnTheObject) {
    // The standard button is added after the fixture's button and is still found, on the same
    // object, when focus is lost.
    auto& standard = obj.add<engine::UIButton>();
    standard.onPointerDown(at);
    EXPECT_TRUE(standard.isPressed());
    world.setApplicationFocus(true);
    EXPECT_TRUE(standard.isPressed());
    // Losing focus clears the pressed state, while gaining it above changed nothing. The standard
    // button has to end up enabled, or it would stay dead after the player returns.
    world.setApplicationFocus(false);
    EXPECT_FALSE(standard.isPressed());
    EXPECT_TRUE(standard.enabled());
}

TEST_F(ButtonTest, ARealTapReachesItThroughTheEventSystem) {
    auto& input = world.addSystem<engine::Input>(world);
    world.addSystem<engine::EventSystem>(world);
    object("Camera").add<engine::Camera>();
    engine::Object& canvas = object("Canvas");
    canvas.add<engine::Canvas>();
    obj.setParent(&canvas, false);
    obj.add<engine::RectTransform>().setSizeDelta({200, 200});
    obj.add<engine::Image>();
    // The point has to fall inside the 200 by 200 rectangle. Press and release are injected in
    // separate frames, so each is handled on its own.
    input.injectPress(540, 960);
    frames(1);
    input.injectRelease(540, 960);
    frames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"down", "static down", "up", "static up", "click", "static click"}));
}

TEST_F(ButtonTest, HandlersMayUnsubscribeDestroyOrLoadWhileAnEventRuns) {
    world.registerScene("next", {});
    Vandrel::Subscription self;
    int heard = 0;
    // The handler drops its own subscription while it is being called, then destroys the button
    // and asks for a new scene. The event has to finish its round despite all three.
    self = Vandrel::Events::ButtonClicked().Add([&] {
        ++heard;
        self.reset();
        obj.destroy();
        world.loadScene("next");
    });
    tap();
    // The object is destroyed only at the end of the frame, so button is still valid here. The
    // handler is already unsubscribed, and heard stays at 1.
    tap();
    EXPECT_EQ(heard, 1);
    frames(1);
    EXPECT_EQ(world.findObject("button"), nullptr);
}

TEST(InputEvents, RaisingWithoutHandlersOrWorldDoesNothingAndEachRunStartsEmpty) {
    Vandrel::Events::OnButtonDown(); // no world
    // Declared outside the block so that it outlives the world whose event it subscribes to.
    Vandrel::Subscription kept;
    {
        engine::World first;
        first.makeCurrent();
        Vandrel::Events::OnButtonDown(); // no handler
        glm::vec2 moved{0.0F};
        kept = Vandrel::Events::PointerMove().Add([&](glm::vec2 d) { moved = d; });
        Vandrel::Events::OnPointerMove({3, 4});
        EXPECT_EQ(moved, glm::vec2(3, 4));
    }
    kept.reset(); // its run is gone: nothing to remove, nothing to crash on
    engine::World second;
    second.makeCurrent();
    // Handlers belong to a world, so the one added in the first run does not carry over.
    EXPECT_FALSE(Vandrel::Events::PointerMove().HasHandlers());
}

// --- appearance components -----------------------------------------------------

using AppearanceTest = test::FrameworkTest;

TEST_F(AppearanceTest, AButtonAppearancePopsInOnRealTimeAndRestartsWhenReEnabled) {
    engine::Object& o = object("badge");
    auto& pop = o.add<Plugins::Vandrel::Scripts::ButtonAppearance>();
    EXPECT_EQ(pop.GetScale(), 0.0F);
    world.time().timeScale = 0;
    frames(9);
    EXPECT_GT(pop.GetScale(), 0.5F);
    // Switching off and on restarts the animation from 0, although it was already past half.
    o.setActive(false);
    o.setActive(true);
    EXPECT_EQ(pop.GetScale(), 0.0F);
    frames(19); // animateTime 0.3 s, with no delay
    EXPECT_NEAR(pop.GetScale(), 1, 1e-5);

    pop.delayTime = 0.5F;
    o.setActive(false);
    o.setActive(true);
    // These frames all fall within the delay of 0.5, so the scale has not left 0.
    frames(29);
    EXPECT_EQ(pop.GetScale(), 0.0F);
}

TEST_F(AppearanceTest, APopupStartsAFrameLaterUnlessSwitchedOffMeanwhile) {
    engine::Object& o = object("panel");
    auto& popup = o.add<Drumlet::Application::Screens::Popup>();
    // The popup takes its starting scale of 0.7 at once; only the tween waits for the next frame.
    EXPECT_NEAR(popup.GetScale(), 0.7, 1e-6);
    frames(1);
    EXPECT_TRUE(popup.GetTween("show").isActive());
    frames(16);
    EXPECT_NEAR(popup.GetScale(), 1, 1e-5);

    // Switched off again within the frame it was switched on: no pop-in starts.
    o.setActive(false);
    o.setActive(true);
    // The start requested by switching on is still pending here. It has to be dropped, or a tween
    // would begin on an inactive object.
    o.setActive(false);
    frames(2);
    EXPECT_TRUE(popup.GetTweens().empty());
    EXPECT_NEAR(popup.GetScale(), 0.7, 1e-6);
}

TEST_F(AppearanceTest, ARawBackgroundShowsTheMiddleOfItsPicture) {
    auto& camera = object("Camera").add<engine::Camera>();
    engine::Object& o = object("background");
    // Switched off first, so that the background does its work only once rawImage is set and the
    // camera has a screen size.
    o.setActive(false);
    auto& image = o.add<engine::RawImage>();
    auto& background = o.add<Halvix::Application::Ui::RawBackground>();
    background.rawImage = image.handle<engine::RawImage>();
    struct Case {
        engine::draw::Size screen;
        engine::draw::Rect uv;
    };
    const float narrow = 1920.0F / 2340.0F;
    // The full picture fits a 1080 by 1920 screen. On the taller 1080 by 2340 the visible width is
    // 1920 / 2340, about 0.82, with about 0.09 cut from each side. On the wider 1440 by 1920 the
    // height is (1080 / 1920) / (1440 / 1920) = 0.75, with 0.125 cut at top and bottom.
    for (const Case& c : std::vector<Case>{{{1080, 2340}, {(1 - narrow) / 2, 0, narrow, 1}},
                                           {{1440, 1920}, {0, 0.125F, 1, 0.75F}},
                                           {{1080, 1920}, {0, 0, 1, 1}}}) {
        camera.setScreenSize(c.screen);
        // A rectangle that matches none of the cases, so each one passes only if enabling the
        // object sets all four values anew.
        image.uvRect = {0.3F, 0.3F, 0.3F, 0.3F};
        o.setActive(true);
        EXPECT_NEAR(image.uvRect.x, c.uv.x, 1e-5);
        EXPECT_NEAR(image.uvRect.y, c.uv.y, 1e-5);
        EXPECT_NEAR(image.uvRect.width, c.uv.width, 1e-5);
        EXPECT_NEAR(image.uvRect.height, c.uv.height, 1e-5);
        o.setActive(false);
    }
}

TEST(ExampleClass, ReadsWhatTheRendererDrewIntoANewPicture) {
    auto opened = engine::draw::Window::offscreen({4, 3});
    // The result may hold something other than a window, and std::get would then throw, so the
    // test stops here instead.
    ASSERT_TRUE(std::holds_alternative<engine::draw::Window>(opened));
    auto& window = std::get<engine::draw::Window>(opened);
    window.renderer().clear(engine::draw::Color::rgb(0x336699));
    const engine::draw::Image picture = Drumlet::ExampleClass::GetRTPixels(window.renderer());
    ASSERT_EQ(picture.size(), (engine::draw::Size{4, 3}));
    // The far corner of a 4 by 3 picture, whose last column is 3 and last row 2. The colour was
    // given without alpha and reads back with FF in the top byte, fully opaque.
    EXPECT_EQ(picture.pixel(3, 2), 0xFF336699U);
}
