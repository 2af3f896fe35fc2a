#include "engine/input/input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace kerb::engine;

namespace {

constexpr float kFrame = 1.0F / 60.0F;

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float fx, float fy) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = fx;
    e.tfinger.y = fy;
    return e;
}

struct InputTest : ::testing::Test {
    World world;
    Input& input = world.addSystem<Input>(world);
};

// Reads the pointer during the per-frame steps, as game code does.
struct PointerSpy : Component {
    std::vector<PointerState> seen;
    void update() override { seen.push_back(world().system<Input>().pointer()); }
};

} // namespace

TEST_F(InputTest, StateIsLatchedForTheWholeFrame) {
    auto& spy = world.createObject("spy").add<PointerSpy>();
    world.frame(kFrame); // the spy starts
    input.injectPress(10, 20);
    EXPECT_FALSE(input.pointerPressed()); // nothing changes before the frame's input phase
    world.frame(kFrame);
    input.injectMove(30, 25);
    world.frame(kFrame);
    world.frame(kFrame);
    input.injectRelease(31, 26);
    world.frame(kFrame);
    ASSERT_EQ(spy.seen.size(), 5U);
    EXPECT_TRUE(spy.seen[1].pressed && spy.seen[1].held);
    EXPECT_EQ(spy.seen[1].position, glm::vec2(10, 20));
    EXPECT_FALSE(spy.seen[2].pressed);
    EXPECT_EQ(spy.seen[2].delta, glm::vec2(20, 5));
    EXPECT_EQ(spy.seen[3].delta, glm::vec2(0, 0));
    EXPECT_TRUE(spy.seen[3].held);
    EXPECT_TRUE(spy.seen[4].released);
    EXPECT_FALSE(spy.seen[4].held);
}

TEST_F(InputTest, QuickTapsAreNeitherMergedNorLost) {
    // Two whole taps arrive between two frames: the first shows as press and
    // release in one frame, the second on the next frame.
    input.injectPress(1, 1);
    input.injectRelease(1, 1);
    input.injectPress(5, 5);
    input.injectRelease(6, 6);
    input.latch();
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(1, 1));
    input.latch();
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(6, 6));
    input.latch();
    EXPECT_FALSE(input.pointerPressed() || input.pointerReleased() || input.pointerHeld());
}

TEST_F(InputTest, MouseAndFirstTouchDriveOnePointer) {
    // The window is 540 x 960 points on a 1080 x 1920 pixel drawable.
    input.setWindowGeometry(540, 960, 1080, 1920);
    input.handleEvent(
        mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, 0, SDL_BUTTON_RIGHT)); // not the primary button
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, SDL_TOUCH_MOUSEID)); // SDL's copy of a touch
    input.latch();
    EXPECT_FALSE(input.pointerPressed());

    input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    input.latch();
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(200, 400));
    // A touch while the mouse holds the pointer is ignored, also its lifting.
    input.handleEvent(finger(SDL_FINGERDOWN, 7, 0.5F, 0.5F));
    input.handleEvent(finger(SDL_FINGERUP, 7, 0.5F, 0.5F));
    input.latch();
    EXPECT_TRUE(input.pointerHeld());
    input.handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 110, 210));
    input.latch();
    EXPECT_TRUE(input.pointerReleased());

    // The first touch counts; a second finger neither moves nor lifts the pointer.
    input.handleEvent(finger(SDL_FINGERDOWN, 1, 0.25F, 0.5F));
    input.handleEvent(finger(SDL_FINGERDOWN, 2, 0.75F, 0.75F));
    input.latch();
    EXPECT_TRUE(input.pointerPressed());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(270, 960));
    input.handleEvent(finger(SDL_FINGERMOTION, 2, 0.9F, 0.9F));
    input.handleEvent(finger(SDL_FINGERUP, 2, 0.9F, 0.9F));
    input.latch();
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(270, 960));
    input.handleEvent(finger(SDL_FINGERMOTION, 1, 0.5F, 0.5F));
    input.handleEvent(finger(SDL_FINGERUP, 1, 0.5F, 0.5F));
    input.latch();
    EXPECT_TRUE(input.pointerReleased());
    EXPECT_EQ(input.pointerPosition(), glm::vec2(540, 960));
}

TEST_F(InputTest, TextAndKeysLastOneFrame) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\xc3\xa9t", sizeof(text.text.text)); // "ét"
    input.handleEvent(text);
    input.injectText("42");
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    input.handleEvent(key);
    input.latch();
    EXPECT_EQ(input.typedText(), "\xc3\xa9t42");
    EXPECT_TRUE(input.keyPressed(Key::Backspace));
    EXPECT_FALSE(input.keyPressed(Key::Enter));
    input.latch();
    EXPECT_EQ(input.typedText(), "");
    EXPECT_FALSE(input.keyPressed(Key::Backspace));
}
