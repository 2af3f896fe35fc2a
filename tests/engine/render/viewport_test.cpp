/*
 * Checks the arithmetic that fits a view of 13.5 x 24 units to a screen of some shape, without
 * drawing anything. Viewport::fit turns a screen size into a frame, a visible area and a scale,
 * and the tests compare these with worked numbers, then convert points between pixels, world and
 * interface canvas. The Camera tests go through the same mapping from a camera's position and
 * screen size, and also cover how the main camera is chosen. Sizes are compared with small
 * tolerances because frames lie on whole pixels while views are fractions.
 */
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/viewport.hpp"

#include <gtest/gtest.h>

using namespace kerb::engine;

namespace {

// In units, 9:16 like a 1080 x 1920 screen, where it comes to 80 pixels per unit.
constexpr glm::vec2 wholeView{13.5F, 24.0F};

void expectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// One screen and what fit() must make of it: the frame in screen pixels, the visible area in
// units, and how many bars fill the rest.
struct Fit {
    const char* name;
    draw::Size screen;
    draw::PixelRect frame;
    glm::vec2 view;
    float pixelsPerUnit;
    std::size_t bars;
};

} // namespace

// The scale comes from the side that limits the view. At 1080 x 2400 the width does: 1080 / 13.5 =
// 80 pixels per unit, so the height shows 2400 / 80 = 30 units. At 1920 x 1080 the frame is held
// to 3:4, 810 pixels wide, which leaves (1920 - 810) / 2 = 555 on either side. At 1000 x 3000 it
// is held to 9:21, 2333 pixels high, with the spare 667 split above and below.
TEST(Viewport, KeepsTheWholeViewOnEveryScreenShape) {
    const Fit cases[] = {
        {"9:16 fits exactly", {1080, 1920}, {0, 0, 1080, 1920}, {13.5F, 24}, 80, 0},
        {"taller: the view grows vertically", {1080, 2400}, {0, 0, 1080, 2400}, {13.5F, 30}, 80, 0},
        {"9:21, the narrowest filled", {900, 2100}, {0, 0, 900, 2100}, {13.5F, 31.5F}, 900 / 13.5F, 0},
        {"3:4: wider, the view grows sideways", {1200, 1600}, {0, 0, 1200, 1600}, {18, 24}, 1600 / 24.0F, 0},
        {"landscape is pillar-boxed at 3:4", {1920, 1080}, {555, 0, 810, 1080}, {18, 24}, 45, 2},
        {"past 9:21 the frame stops growing",
         {1000, 3000},
         {0, 333, 1000, 2333},
         {13.5F, 31.5F},
         1000 / 13.5F,
         2},
    };
    for (const Fit& c : cases) {
        SCOPED_TRACE(c.name);
        const Viewport v = Viewport::fit(c.screen, wholeView);
        EXPECT_EQ(v.frame(), c.frame);
        expectNear(v.viewSize(), c.view, 0.01F);
        EXPECT_NEAR(v.pixelsPerUnit(), c.pixelsPerUnit, 0.01F);
        EXPECT_EQ(v.bars().size(), c.bars);

        // Nothing of the whole view is cropped: its corners land inside the frame.
        const auto f = v.frame();
        // Half of 13.5 x 24 on either side of the centre. Half a pixel is allowed because the
        // frame is rounded: 1000 x 21 / 9 is 2333.33, not 2333.
        for (const glm::vec2 corner : {glm::vec2(-6.75F, -12), glm::vec2(6.75F, 12)}) {
            const glm::vec2 p = v.worldToPixel(corner);
            EXPECT_GE(p.x, static_cast<float>(f.x) - 0.5F);
            EXPECT_LE(p.x, static_cast<float>(f.x + f.width) + 0.5F);
            EXPECT_GE(p.y, static_cast<float>(f.y) - 0.5F);
            EXPECT_LE(p.y, static_cast<float>(f.y + f.height) + 0.5F);
        }
        // The visible area's corners are the frame's.
        const glm::vec2 topLeft = v.worldToPixel(glm::vec2(-c.view.x / 2, c.view.y / 2));
        expectNear(topLeft, {static_cast<float>(f.x), static_cast<float>(f.y)}, 0.6F);
    }
}

TEST(Viewport, BarsCoverTheScreenOutsideTheFrame) {
    const Viewport v = Viewport::fit({1920, 1080}, wholeView);
    const auto bars = v.bars();
    ASSERT_EQ(bars.size(), 2U);
    EXPECT_EQ(bars[0], (draw::PixelRect{0, 0, 555, 1080}));
    // The second bar starts where the frame ends, 555 + 810 = 1365, and runs to 1920.
    EXPECT_EQ(bars[1], (draw::PixelRect{1365, 0, 555, 1080}));
}

TEST(Viewport, AnEmptyScreenMapsEverythingToTheCentre) {
    // The third argument is the world point at the middle of the view. With no pixels there is no
    // scale to divide by, so whatever pixel is asked for gives that point.
    const Viewport v = Viewport::fit({0, 0}, wholeView, {2, 3});
    EXPECT_TRUE(v.frame().empty());
    expectNear(v.pixelToWorld({10, 10}), {2, 3});
    EXPECT_TRUE(v.bars().empty());
    EXPECT_EQ(v.canvas({1080, 1920}).scale, 0);
}

// The canvas keeps its 1080 x 1920 reference inside the frame and grows along the other side, as
// the world view does. On 1200 x 1600 the scale is 1600 / 1920 = 0.8333, and 1200 / 0.8333 gives a
// width of 1440.
TEST(Viewport, InterfaceCanvasCoversTheSameFrame) {
    struct Case {
        draw::Size screen;
        float scale;
        glm::vec2 size;
    };
    const Case cases[] = {
        {{1080, 1920}, 1, {1080, 1920}},
        {{540, 960}, 0.5F, {1080, 1920}},
        {{1080, 2400}, 1, {1080, 2400}},
        {{1200, 1600}, 1600 / 1920.0F, {1440, 1920}},
        {{1920, 1080}, 1080 / 1920.0F, {1440, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        const Viewport v = Viewport::fit(c.screen, wholeView);
        const CanvasFit canvas = v.canvas({1080, 1920});
        EXPECT_NEAR(canvas.scale, c.scale, 1e-4F);
        expectNear(canvas.size, c.size, 0.01F);
        // The canvas's top left corner is the frame's, and a canvas point is
        // where the matching world point is.
        const auto f = v.frame();
        expectNear(canvas.toPixel({-c.size.x / 2, c.size.y / 2}),
                   {static_cast<float>(f.x), static_cast<float>(f.y)}, 0.6F);
        // 1920 canvas units span the same height as 24 world units, 80 to 1, so canvas (540, -960)
        // and world (6.75, -12) must share a pixel.
        expectNear(canvas.toPixel({540, -960}), v.worldToPixel({6.75F, -12}), 0.01F);
        expectNear(canvas.fromPixel(canvas.toPixel({123, -456})), {123, -456}, 0.01F);
    }
}

// The camera stands off the origin so that a conversion which forgot its position would fail.
// Points are compared in x and y alone, since the depth of 3 in one of them does not move its
// pixel.
TEST(Camera, MapsScreenAndWorldBothWays) {
    World world;
    auto& camera = world.createObject("camera").add<Camera>();
    camera.transform().localPosition = {1, -2, -10};
    for (const draw::Size screen : {draw::Size{1080, 1920}, draw::Size{1080, 2400}, draw::Size{1200, 1600},
                                    draw::Size{1920, 1080}, draw::Size{333, 777}}) {
        SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height);
        camera.setScreenSize(screen);
        for (const glm::vec3 world3 :
             {glm::vec3(0, 0, 0), glm::vec3(-6.75F, 12, 0), glm::vec3(5.1F, -7.6F, 3)}) {
            const glm::vec2 pixel = camera.worldToScreen(world3);
            expectNear(glm::vec2(camera.screenToWorld(pixel)), glm::vec2(world3));
        }
        // Some of these pixels lie outside the frame: (0, 0) is in the left bar at 1920 x 1080,
        // and x = 1000 is off a screen 333 wide. They must still come back unchanged, so the
        // conversions may not clamp.
        for (const glm::vec2 pixel : {glm::vec2(0, 0), glm::vec2(17.5F, 400), glm::vec2(1000, 3)})
            expectNear(camera.worldToScreen(camera.screenToWorld(pixel)), pixel, 0.01F);

        // Viewport points run 0 to 1 across the visible area from its lower left.
        const glm::vec2 view = camera.viewport().viewSize();
        expectNear(camera.worldToViewport({1, -2, 0}), {0.5F, 0.5F});
        expectNear(camera.worldToViewport({1 - view.x / 2, -2 - view.y / 2, 0}), {0, 0});
        expectNear(camera.worldToViewport({1 + view.x / 2, -2 + view.y / 2, 0}), {1, 1});
    }
    // Screen y runs down, world y up.
    camera.setScreenSize({1080, 1920});
    EXPECT_LT(camera.worldToScreen({1, 0, 0}).y, camera.worldToScreen({1, -2, 0}).y);
}

TEST(Camera, AViewAlreadyWidenedForATallScreenIsNotWidenedTwice) {
    // The play camera's fit sets half the height to 15 on a 1080 x 2400 screen:
    // the view it shows is the one the screen's shape gives anyway.
    World world;
    auto& camera = world.createObject("camera").add<Camera>();
    camera.setScreenSize({1080, 2400});
    // A copy taken before the size changes, so that it can be compared with the view afterwards.
    const glm::vec2 before = camera.viewport().viewSize();
    camera.orthographicSize = 15;
    expectNear(camera.viewport().viewSize(), before);
    expectNear(before, {13.5F, 30});
}

// The steps build on one another: no camera gives null, an untagged one will do until a tagged one
// exists, and a tagged one that is disabled gives way again. At the end the tagged camera is still
// disabled and the other's object is inactive, so null comes back.
TEST(Camera, MainIsTheTaggedActiveOne) {
    World world;
    EXPECT_EQ(Camera::main(world), nullptr);
    auto& first = world.createObject("first").add<Camera>();
    auto& tagged = world.createObject("tagged").add<Camera>();
    EXPECT_EQ(Camera::main(world), &first);
    tagged.object().setTag("MainCamera");
    EXPECT_EQ(Camera::main(world), &tagged);
    tagged.setEnabled(false);
    EXPECT_EQ(Camera::main(world), &first);
    first.object().setActive(false);
    EXPECT_EQ(Camera::main(world), nullptr);
}
