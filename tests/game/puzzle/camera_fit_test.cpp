// The play camera's fit: the puzzle's box shows whole, as large as it fits, between the interface's top and
// bottom bands on every shape of screen, and moves when a band grows; the interface keeps its size.
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_fixture.hpp"
#include "game/puzzle/camera_fit.hpp"

#include <gtest/gtest.h>

namespace Game::Gameplay::Scripts {
namespace {

using kerb::engine::Object;
using kerb::engine::testing::Place;

class PuzzleCameraTest : public kerb::engine::testing::UiTest {
  protected:
    PuzzleCameraTest() : fit(camera_.object().add<PuzzleCamera>()) {}

    // A band of `height` canvas pixels across the whole width at one edge, drawn by an image.
    Object& band(HudBand::Edge edge, float height) {
        const float y = edge == HudBand::Edge::Top ? 1.0F : 0.0F;
        Object& o = rect(edge == HudBand::Edge::Top ? "Top" : "Bottom",
                         {.anchorMin = {0, y}, .anchorMax = {1, y}, .pivot = {0.5F, y}, .size = {0, height}});
        o.add<HudBand>().edge = edge;
        o.add<kerb::engine::Image>();
        return o;
    }
    // The screen rows of the band's edge that faces the puzzle.
    float edgeRow(const Object& o, HudBand::Edge edge) {
        const glm::vec2 centre = centreOf(o);
        const float half = o.get<kerb::engine::RectTransform>()->size().y * 0.5F *
                           kerb::engine::Canvas::fitFor(world, canvas.referenceSize).scale;
        return edge == HudBand::Edge::Top ? centre.y + half : centre.y - half;
    }
    // The screen pixels of the puzzle's lower left and upper right corners.
    std::pair<glm::vec2, glm::vec2> puzzle() const {
        return {camera_.worldToScreen(glm::vec3(fit.keep.min, 0)),
                camera_.worldToScreen(glm::vec3(fit.keep.max, 0))};
    }

    PuzzleCamera& fit;
};

TEST_F(PuzzleCameraTest, ShowsThePuzzleWholeAndAsLargeAsFitsBetweenTheBands) {
    struct Case {
        int width, height;
    };
    // 9:16, a tall phone, 3:4, and wider than 3:4 (pillar-boxed).
    for (const Case c : {Case{540, 960}, Case{540, 1200}, Case{800, 1066}, Case{1200, 900}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        screen(c.width, c.height);
        Object& top = band(HudBand::Edge::Top, 320);
        Object& bottom = band(HudBand::Edge::Bottom, 380);
        frame();
        const float topRow = edgeRow(top, HudBand::Edge::Top);
        const float bottomRow = edgeRow(bottom, HudBand::Edge::Bottom);
        const kerb::engine::draw::PixelRect frameRect = camera_.viewport().frame();
        const auto [lowLeft, upRight] = puzzle();
        EXPECT_GT(upRight.y, topRow);
        EXPECT_LT(lowLeft.y, bottomRow);
        EXPECT_GT(lowLeft.x, static_cast<float>(frameRect.x));
        EXPECT_LT(upRight.x, static_cast<float>(frameRect.x + frameRect.width));
        // As large as fits: it meets the bands or the sides, less the gap.
        const float gapPixels = fit.gap * kerb::engine::Canvas::fitFor(world, canvas.referenceSize).scale;
        const float spareHeight = (bottomRow - topRow) - (lowLeft.y - upRight.y) - 2 * gapPixels;
        const float spareWidth =
            static_cast<float>(frameRect.width) - (upRight.x - lowLeft.x) - 2 * gapPixels;
        EXPECT_LT(std::min(spareHeight, spareWidth), 1.0F);
        // The interface is not scaled by the zoom: the bands stand where the screen's shape puts them.
        const float before = topRow;
        frame();
        EXPECT_FLOAT_EQ(edgeRow(top, HudBand::Edge::Top), before);
        top.destroy();
        bottom.destroy();
        frame();
    }
}

TEST_F(PuzzleCameraTest, APuzzleMovesClearOfABandThatGrowsAndOfAHiddenOneOnlyWhenItsWholeRectangleCounts) {
    screen(540, 960);
    band(HudBand::Edge::Top, 300);
    Object& bottom = band(HudBand::Edge::Bottom, 224);
    frame();
    const float lowest = puzzle().first.y;
    // The banner lifts the boosters.
    bottom.get<kerb::engine::RectTransform>()->setSizeDelta({0, 224 + 154});
    frame();
    EXPECT_LT(puzzle().first.y, edgeRow(bottom, HudBand::Edge::Bottom));
    EXPECT_LT(puzzle().first.y, lowest);
    // A band whose whole rectangle counts keeps its room while hidden; any other hidden band holds none.
    const float lifted = puzzle().first.y;
    bottom.get<HudBand>()->whole = true;
    bottom.setActive(false);
    frame();
    EXPECT_FLOAT_EQ(puzzle().first.y, lifted);
    bottom.get<HudBand>()->whole = false;
    frame();
    EXPECT_GT(puzzle().first.y, lowest);
}

TEST(FitIntoTest, CentresTheBoxInTheFreePixelsWithTheFramesShape) {
    const WorldBox keep{{-2, -1}, {2, 3}};
    // A 400 x 800 frame, free from x 0 to 400 and on rows 100 to 500, a unit above the frame's middle.
    const auto view = FitInto({0, 0, 400, 800}, {0, 100, 400, 400}, keep);
    ASSERT_TRUE(view);
    // 4 x 4 units in 400 x 400 pixels: 100 pixels a unit; the box's centre (0, 1) shows on row 300.
    EXPECT_FLOAT_EQ(view->orthographicSize, 4);
    EXPECT_FLOAT_EQ(view->viewWidth, 4);
    EXPECT_FLOAT_EQ(view->centre.x, 0);
    EXPECT_FLOAT_EQ(view->centre.y, 0);
    EXPECT_FALSE(FitInto({0, 0, 400, 800}, {0, 200, 400, 0}, keep));
}

} // namespace
} // namespace Game::Gameplay::Scripts
