/*
 * Checks that rectangles land on the expected pixels for several screen shapes, and that anchored
 * positions hold when the screen, the transform or the anchors change. The parameterised test runs
 * once for each shape: it sets the camera's screen, places rectangles through the fixture and
 * compares their centres with pixels worked out from the screen size. The second test stays in
 * layout units and compares whole numbers exactly.
 */
#include "ui_fixture.hpp"

using namespace kerb::engine;
using namespace kerb::engine::testing;

namespace {

struct ScreenShape {
    int width;
    int height;
    float scale; // pixels per layout unit: the 1080 x 1920 layout spans the camera's whole view
};

class RectLayout : public UiTest, public ::testing::WithParamInterface<ScreenShape> {};

void expectNear(glm::vec2 got, glm::vec2 want) {
    EXPECT_NEAR(got.x, want.x, 0.01F);
    EXPECT_NEAR(got.y, want.y, 0.01F);
}

} // namespace

TEST_P(RectLayout, AnchorsAndPivotsFollowTheScreenEdges) {
    const auto [w, h, s] = GetParam();
    screen(w, h);
    const auto W = static_cast<float>(w);
    const auto H = static_cast<float>(h);

    Object& corner = rect("Corner", {.anchorMin = {1, 1},
                                     .anchorMax = {1, 1},
                                     .pivot = {1, 1},
                                     .position = {-40, -40},
                                     .size = {200, 100}});
    Object& bar = rect("Bar", {.anchorMin = {0, 0},
                               .anchorMax = {1, 0},
                               .pivot = {0.5F, 0},
                               .position = {0, 50},
                               .size = {-100, 120}});
    Object& panel = rect("Panel", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    auto& panelRect = *panel.get<RectTransform>();
    panelRect.setOffsetMin({20, 30});
    panelRect.setOffsetMax({-20, -30});
    Object& inPanel = rect(panel, "Left",
                           {.anchorMin = {0, 0.5F},
                            .anchorMax = {0, 0.5F},
                            .pivot = {0, 0.5F},
                            .position = {10, 0},
                            .size = {50, 50}});

    // Pixel y grows downward while layout y grows upward. The centre lies 40 + 200 / 2 = 140 units
    // left of the right edge and 40 + 100 / 2 = 90 below the top.
    expectNear(centreOf(corner), {W - 140 * s, 90 * s});
    expectNear(centreOf(bar), {W / 2, H - 110 * s});
    // Between stretched anchors the size is added to the anchor span, so -100 makes the bar 100
    // units narrower than the canvas.
    EXPECT_NEAR(bar.get<RectTransform>()->rect().width * s, W - 100 * s, 0.01F);
    EXPECT_NEAR(panelRect.rect().height * s, H - 60 * s, 0.01F);
    expectNear(centreOf(inPanel), {(20 + 10 + 25) * s, H / 2});
    expectNear(panelRect.offsetMin(), {20, 30});
    expectNear(panelRect.offsetMax(), {-20, -30});
}

// The scale is the smaller of width / 1080 and height / 1920: 1080 x 2400 gives min(1, 1.25) = 1,
// and 1200 x 1600 gives min(1.11, 0.83) = 0.83.
INSTANTIATE_TEST_SUITE_P(Shapes, RectLayout,
                         ::testing::Values(ScreenShape{1080, 1920, 1.0F}, ScreenShape{1080, 2400, 1.0F},
                                           ScreenShape{1200, 1600, 1600.0F / 1920.0F}));

TEST_F(UiTest, AnchoredPositionIsKeptWhenTheScreenChangesAndFollowsTheTransform) {
    screen(1080, 1920);
    Object& corner = rect("Corner", {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .position = {-100, -60}});
    auto& rt = *corner.get<RectTransform>();
    frame();
    // Local positions count from the canvas centre: 540 - 100 = 440 and 960 - 60 = 900.
    EXPECT_EQ(corner.transform().localPosition, glm::vec3(440, 900, 0));

    screen(1200, 1600); // the canvas becomes 1440 x 1920
    frame();
    EXPECT_EQ(rt.anchoredPosition(), glm::vec2(-100, -60));
    EXPECT_EQ(corner.transform().localPosition, glm::vec3(620, 900, 0));

    // Moving the transform moves the anchored position; z stays the transform's.
    corner.transform().localPosition += glm::vec3(5, -5, 3);
    EXPECT_EQ(rt.anchoredPosition3D(), glm::vec3(-95, -65, 3));
    rt.setAnchoredPosition3D({0, 0, 7});
    EXPECT_EQ(corner.transform().localPosition, glm::vec3(720, 960, 7));
    // Anchors that change keep the anchored position.
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({0, 0});
    // The anchor went from the upper right to the lower left corner, so an anchored 0, 0 is now
    // -720, -960.
    EXPECT_EQ(corner.transform().localPosition, glm::vec3(-720, -960, 7));
}
