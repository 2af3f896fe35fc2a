/*
 * Draws small worlds into an offscreen frame and reads pixels back to pin what WorldRenderer puts
 * where: order, mirroring, pivots, tints, slicing, tiling, text and bars. A test usually sets up
 * sprites or text, calls frameAndRead(), which runs a frame, and then looks at more points with
 * pixelAt(), which reads the frame already drawn; a change to the scene therefore needs another
 * frame before it shows. The counts in lastFrame() tell what was drawn and what was skipped. The
 * Slicing tests call the cutting functions directly, and the last ones cover art that is not ready
 * and a window that goes before its world.
 */
#include "engine/render/slicing.hpp"
#include "engine/render/text_renderer.hpp"
#include "render_fixture.hpp"

using namespace kerb::engine;
using namespace kerb::engine::testing;

namespace {

class WorldRendererTest : public WorldDrawTest {};

} // namespace

// Sprites are compared by layer, then order, then nearness, and a full tie goes to the one made
// later. The two overlap, covering -0.5 to 0.5 and -0.25 to 0.75, so the sample at (0.1, 0.1) lies
// in both. The second sprite's z is -5 where red should win and 5 where blue should, so sorting by
// z with the lower value on top would fail all the cases.
TEST_F(WorldRendererTest, SortingLayerThenOrderThenNearnessThenMakingOrderDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        int firstLayer, firstOrder, secondLayer, secondOrder;
        draw::Color onTop;
        float firstNearness = 0;
        float secondNearness = 0;
    };
    // The first sprite made is red, the second blue; both cover the centre.
    const Case cases[] = {
        {"a higher order draws over", 0, 5, 0, 1, red},
        {"a higher layer beats any order", 0, 5, 1, -100, blue},
        {"a tie keeps the making order", 2, 3, 2, 3, blue},
        {"lower layers go under", -1, 0, -2, 0, red},
        {"within an order the nearer draws over", 2, 3, 2, 3, red, 0.5F, -0.5F},
        {"an order beats any nearness", 0, 4, 0, 3, red, -9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& first = addSprite("", {0, 0});
        first.color = {1, 0, 0, 1};
        first.sortingLayer = c.firstLayer;
        first.sortingOrder = c.firstOrder;
        first.sortingNearness = c.firstNearness;
        auto& second = addSprite("", {0.25F, 0.25F});
        second.color = {0, 0, 1, 1};
        second.sortingLayer = c.secondLayer;
        second.sortingOrder = c.secondOrder;
        second.sortingNearness = c.secondNearness;
        // Nearness to the camera plays no part.
        second.transform().localPosition.z = c.onTop == red ? -5.0F : 5.0F;
        EXPECT_TRUE(near(frameAndRead({0.1F, 0.1F}), c.onTop));
        EXPECT_EQ(renderer_.lastFrame().sprites, 2);
        first.object().destroy();
        second.object().destroy();
        // Lets a frame pass without the destroyed pair before the next case makes its own. A
        // sprite left over would break that case's count of 2.
        world_.frame(1.0F / 60);
    }
}

// Flips act on the picture first and the transform turns the result. The last case pins this
// order: flipX gives green, red, white, blue, and a quarter turn anticlockwise moves the top right
// corner to the top left, giving red, blue, green, white. Turning first and flipping after would
// put white at the top left.
TEST_F(WorldRendererTest, FlipsAndMirroringTransformsDrawTheArtMirrored) {
    // The art's quarters: red top left, green top right, blue bottom left, white bottom right.
    struct Case {
        const char* name;
        bool flipX, flipY;
        glm::vec3 scale;
        float turn;
        draw::Color topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"as drawn", false, false, {1, 1, 1}, 0, red, green, blue, white},
        {"flipX", true, false, {1, 1, 1}, 0, green, red, white, blue},
        {"flipY", false, true, {1, 1, 1}, 0, blue, white, red, green},
        {"both flips", true, true, {1, 1, 1}, 0, white, blue, green, red},
        {"negative x scale", false, false, {-1, 1, 1}, 0, green, red, white, blue},
        {"flipX undone by a negative x scale", true, false, {-1, 1, 1}, 0, red, green, blue, white},
        {"half turn", false, false, {1, 1, 1}, 180, white, blue, green, red},
        {"quarter turn anticlockwise", false, false, {1, 1, 1}, 90, green, white, red, blue},
        {"flipX then a quarter turn", true, false, {1, 1, 1}, 90, red, blue, green, white},
    };
    auto& s = addSprite("quadrants", {0, 0}, {200, 200}); // 2 units, 32 pixels
    // One sprite serves all the cases, so each sets both flips, the scale and the turn; otherwise
    // a value would carry over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.flipX = c.flipX;
        s.flipY = c.flipY;
        s.transform().localScale = c.scale;
        s.transform().setLocalEulerAngles({0, 0, c.turn});
        // The picture is 2 units wide, so half a unit from the origin is the middle of a quarter,
        // clear of blended edges. The three reads below use the frame drawn here.
        EXPECT_TRUE(near(frameAndRead({-0.5F, 0.5F}), c.topLeft));
        EXPECT_TRUE(near(pixelAt({0.5F, 0.5F}), c.topRight));
        EXPECT_TRUE(near(pixelAt({-0.5F, -0.5F}), c.bottomLeft));
        EXPECT_TRUE(near(pixelAt({0.5F, -0.5F}), c.bottomRight));
    }
}

TEST_F(WorldRendererTest, PivotPlacesThePictureAndFlipsMirrorAboutTheOrigin) {
    auto& s = addSprite("", {0, 0});
    // The unit square now covers 0 to 1 on both axes. flipX mirrors it about the origin and not
    // about its own middle, so it moves to -1 to 0 in x.
    s.sprite->pivot = {0, 0}; // the origin at the bottom left corner
    s.color = {0, 1, 0, 1};
    EXPECT_TRUE(near(frameAndRead({0.5F, 0.5F}), green));
    EXPECT_TRUE(near(pixelAt({-0.5F, 0.5F}), black));
    s.flipX = true;
    EXPECT_TRUE(near(frameAndRead({-0.5F, 0.5F}), green));
    EXPECT_TRUE(near(pixelAt({0.5F, 0.5F}), black));
}

TEST_F(WorldRendererTest, ColourTintsAndFadesThePicture) {
    auto& s = addSprite("quadrants", {0, 0}, {200, 200});
    // The colour multiplies the art channel by channel, then alpha blends it with the black
    // background: white gives 255 x 0.5, rounded to 128, while green has no red to keep.
    s.color = {1, 0, 0, 0.5F};
    // White art tinted red, half covering black.
    EXPECT_TRUE(near(frameAndRead({0.5F, -0.5F}), {128, 0, 0, 255}));
    // Green art tinted red is black.
    EXPECT_TRUE(near(pixelAt({0.5F, 0.5F}), black));
}

// Six sprites are made and one is counted. The rest are disabled, on an inactive object, without a
// sprite, beyond the view's edge at x = 6.75, or scaled to nothing, and none of them may cost a
// draw call.
TEST_F(WorldRendererTest, DrawsOnlyActiveEnabledPartsAndCountsThem) {
    addSprite("", {-2, 0});
    addSprite("", {2, 0}).setEnabled(false);
    addSprite("", {0, 3}).object().setActive(false);
    addSprite("", {0, -3}).sprite.reset();
    addSprite("", {40, 0});                                               // far outside the view
    addSprite("quadrants", {0, 0}).transform().localScale = glm::vec3(0); // shrunk away
    world_.frame(1.0F / 60);
    EXPECT_EQ(renderer_.lastFrame().sprites, 1);
    EXPECT_EQ(renderer_.lastFrame().texts, 0);
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 2); // the background, then the sprite
    EXPECT_TRUE(near(pixelAt({-2, 0}), white));
    EXPECT_TRUE(near(pixelAt({2, 0}), black));
    EXPECT_TRUE(near(pixelAt({0, 3}), black));
}

// The panel spans -4 to 4 by -1 to 1. At x = -3.9 the point is 0.1 inside the edge and within the
// 0.25 border; at -3.6 it is 0.4 inside and past it. If the art were simply stretched, a quarter
// of 8 units would be border and -3.6 would be red.
TEST_F(WorldRendererTest, SlicedSpritesKeepTheirBordersAtTheSpriteScale) {
    // A red frame a quarter of the art wide around a blue middle.
    auto& s = addSprite("panel", {0, 0}); // 1 unit, so its border is 0.25 units
    s.sprite->border = {25, 25, 25, 25};
    s.drawMode = SpriteDrawMode::Sliced;
    s.size = {8, 2};
    EXPECT_TRUE(near(frameAndRead({-3.9F, 0}), red));
    EXPECT_TRUE(near(pixelAt({-3.6F, 0}), blue));
    EXPECT_TRUE(near(pixelAt({0, 0.9F}), red));
    EXPECT_TRUE(near(pixelAt({0, 0.6F}), blue));
    EXPECT_TRUE(near(pixelAt({3.6F, 0}), blue));
    EXPECT_TRUE(near(pixelAt({3.9F, -0.9F}), red));
    // One call for the background and one for each of the nine pieces.
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 1 + 9);
}

// The texture has 200 pixels for a native size of 100, so a border doubles in the texture while
// its drawn size stays at 100 native pixels to the unit. The left border of 10 becomes 20 texture
// pixels and 0.1 units; the top one of 40 becomes 80 and 0.4, which puts the corner's bottom at 2
// - 0.4 = 1.6. The middle keeps 200 - 20 - 60 = 120 pixels across.
TEST(Slicing, NineSliceCutsTextureAndRectangleAtTheBorders) {
    Sprite s;
    s.pixelSize = {100, 100};
    s.border = {10, 20, 30, 40}; // left, bottom, right, top
    const auto quads = nineSlice({200, 200}, s, {0, 0, 4, 2});
    ASSERT_EQ(quads.size(), 9U);
    // Top left corner first, then along the top row; texture rows run top down.
    EXPECT_EQ(*quads[0].source, (draw::PixelRect{0, 0, 20, 80}));
    EXPECT_FLOAT_EQ(quads[0].rect.left, 0);
    EXPECT_FLOAT_EQ(quads[0].rect.right, 0.1F);
    EXPECT_FLOAT_EQ(quads[0].rect.bottom, 1.6F);
    EXPECT_FLOAT_EQ(quads[0].rect.top, 2);
    EXPECT_EQ(*quads[4].source, (draw::PixelRect{20, 80, 120, 80}));
    EXPECT_FLOAT_EQ(quads[4].rect.left, 0.1F);
    EXPECT_FLOAT_EQ(quads[4].rect.right, 3.7F);
    EXPECT_EQ(*quads[8].source, (draw::PixelRect{140, 160, 60, 40}));
    EXPECT_FLOAT_EQ(quads[8].rect.bottom, 0);
    EXPECT_FLOAT_EQ(quads[8].rect.top, 0.2F);

    // Narrower than its borders: they shrink together and the middle column goes.
    const auto narrow = nineSlice({100, 100}, s, {0, 0, 0.2F, 2});
    // Left and right borders need 0.1 + 0.3 = 0.4 units but have 0.2, so both are halved, to 0.05
    // and 0.15. Three rows of two columns remain, and the second quad is the top right corner.
    ASSERT_EQ(narrow.size(), 6U);
    EXPECT_FLOAT_EQ(narrow[0].rect.right, 0.05F);
    EXPECT_FLOAT_EQ(narrow[1].rect.left, 0.05F);
}

TEST(Slicing, TilesRepeatFromTheBottomLeftAndCutTheLastShort) {
    // 2.5 by 1.5 units takes three columns and two rows. Quads run along the bottom row first, so
    // index 2 is that row's short end and index 3 starts the row above.
    const auto quads = tiles({40, 40}, {1, 1}, {0, 0, 2.5F, 1.5F});
    ASSERT_EQ(quads.size(), 6U);
    EXPECT_EQ(*quads[0].source, (draw::PixelRect{0, 0, 40, 40}));
    EXPECT_EQ(*quads[2].source, (draw::PixelRect{0, 0, 20, 40})); // the left half
    EXPECT_FLOAT_EQ(quads[2].rect.right, 2.5F);
    // Texture rows run top down, so the bottom half of a 40-pixel tile starts at row 20.
    EXPECT_EQ(*quads[3].source, (draw::PixelRect{0, 20, 40, 20})); // the bottom half
    EXPECT_FLOAT_EQ(quads[5].rect.top, 1.5F);
    // A tile with no width could never fill the rectangle, so the result is empty.
    EXPECT_TRUE(tiles({40, 40}, {0, 1}, {0, 0, 2, 2}).empty());
}

// The area spans -2 to 2 by -1 to 1, eight whole tiles. The samples sit a quarter of a unit in
// from a tile's left edge and from its top.
TEST_F(WorldRendererTest, TiledSpritesRepeatThePicture) {
    auto& s = addSprite("quadrants", {0, 0}); // 1 unit tiles
    s.drawMode = SpriteDrawMode::Tiled;
    s.size = {4, 2};
    // Each whole unit shows the whole picture: its top left quarter is red.
    for (const float x : {-1.75F, -0.75F, 0.25F, 1.25F})
        EXPECT_TRUE(near(frameAndRead({x, 0.75F}), red)) << x;
    EXPECT_TRUE(near(pixelAt({1.75F, -0.75F}), white));
    EXPECT_EQ(renderer_.lastFrame().drawCalls, 1 + 8);
}

TEST_F(WorldRendererTest, TextIsPlacedOnTheOriginByItsAlignment) {
    struct Case {
        const char* name;
        draw::Align align;
        VerticalAlign vertical;
        bool left, right, above, below; // where the letters reach from the origin
    };
    const Case cases[] = {
        {"centred", draw::Align::Centre, VerticalAlign::Middle, true, true, true, true},
        {"left aligned starts at the origin", draw::Align::Left, VerticalAlign::Middle, false, true, true,
         true},
        {"right aligned ends at it", draw::Align::Right, VerticalAlign::Middle, true, false, true, true},
        {"top aligned hangs below it", draw::Align::Centre, VerticalAlign::Top, true, true, false, true},
        {"bottom aligned stands on it", draw::Align::Centre, VerticalAlign::Bottom, true, true, true, false},
    };
    auto& text = world_.createObject("label").add<WorldText>();
    text.text = "HHH";
    text.fontSize = 1.5F;
    text.color = {1, 1, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.align = c.align;
        text.verticalAlign = c.vertical;
        world_.frame(1.0F / 60);
        EXPECT_EQ(renderer_.lastFrame().texts, 1);
        // Read once for the whole scan. The fixture's pixel() fetches the frame again on every
        // call, which would mean 216 x 384 fetches here.
        const draw::Image frame = window_.renderer().readPixels();
        const glm::vec2 origin = camera_.worldToScreen({0, 0, 0});
        bool left = false, right = false, above = false, below = false;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x) {
                const draw::Color p = channels(frame.pixel(x, y));
                if (p.r < 200 || p.g < 200 || p.b > 60) continue; // only the yellow letters
                // Half a pixel is added to measure from the pixel's middle. The 2-pixel margin
                // below lets letters touch or slightly cross the origin without counting as
                // reaching that way.
                const float dx = static_cast<float>(x) + 0.5F - origin.x;
                const float dy = static_cast<float>(y) + 0.5F - origin.y;
                left |= dx < -2;
                right |= dx > 2;
                // Screen y runs down, so a negative distance is above the origin.
                above |= dy < -2;
                below |= dy > 2;
            }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_EQ(above, c.above);
        EXPECT_EQ(below, c.below);
    }
}

TEST_F(WorldRendererTest, TextMeshDrawsLikeWorldText) {
    auto& text = world_.createObject("mesh text").add<TextMesh>();
    text.text = "\xE2\x96\xA0"; // a solid square
    text.fontSize = 3;
    text.color = {0, 1, 0, 1};
    // Needed to put the text over the blue sprite, which is made later and would win a tie.
    text.sortingOrder = 1;
    addSprite("", {0, 0}).color = {0, 0, 1, 1};
    EXPECT_TRUE(near(frameAndRead({0, 0}), green, 40));
    EXPECT_EQ(renderer_.lastFrame().texts, 1);
    // Fully transparent text must leave what is under it showing.
    text.color.a = 0;
    EXPECT_TRUE(near(frameAndRead({0, 0}), blue));
}

namespace {

class PillarBoxTest : public WorldDrawTest {
  protected:
    // At 384 x 216 the frame is 3:4 of the height, 162 pixels, and starts at (384 - 162) / 2 =
    // 111.
    PillarBoxTest() : WorldDrawTest({384, 216}) {}
};

} // namespace

// With 9 pixels per unit the sprite covers about x = 268.5 to 277.5, and the frame ends at 273.
// Pixel 270 shows the sprite, while 276 would too if the bar did not cover it.
TEST_F(PillarBoxTest, WideScreensShowBarsAndNothingOfTheWorldInThem) {
    camera_.barColor = {0, 0, 1, 1};
    camera_.backgroundColor = {0, 1, 0, 1};
    auto& s = addSprite("", {9, 0}); // straddles the frame's right edge, 18 units wide
    s.color = {1, 0, 0, 1};
    world_.frame(1.0F / 60);
    const Viewport view = camera_.viewport();
    EXPECT_EQ(view.frame(), (draw::PixelRect{111, 0, 162, 216}));
    EXPECT_TRUE(near(pixel(20, 108), blue));
    EXPECT_TRUE(near(pixel(150, 108), green));
    EXPECT_TRUE(near(pixel(270, 108), red));
    EXPECT_TRUE(near(pixel(276, 108), blue));
}

namespace {

class StandInTest : public WorldDrawTest {
  protected:
    StandInTest() : WorldDrawTest({216, 384}, {.waitForArt = false}) {}
};

} // namespace

// Without waitForArt a frame does not wait for the worker, so the first one draws no sprite.
// Waiting for the worker and then pumping makes the picture ready at a known point, which keeps
// the test independent of timing.
TEST_F(StandInTest, WhileASizeRasterisesTheNearestReadySizeIsDrawn) {
    auto& s = addSprite("quadrants", {0, 0}, {200, 200});
    world_.frame(1.0F / 60);
    EXPECT_EQ(renderer_.lastFrame().sprites, 0); // nothing ready yet
    art_.waitForWorkers();
    art_.pump();
    EXPECT_TRUE(near(frameAndRead({0.5F, -0.5F}), white));

    // Grown, it asks for a larger size and draws the ready one stretched meanwhile.
    s.transform().localScale = {2, 2, 1};
    // At twice the scale the picture reaches 2 units from the origin. The sample at 1.5 lies
    // outside its old edge at 1, so white here shows that the smaller picture was stretched.
    EXPECT_TRUE(near(frameAndRead({1.5F, -1.5F}), white));
    EXPECT_EQ(art_.pending(), 1U);
    art_.waitForWorkers();
    art_.pump();
    EXPECT_EQ(art_.pending(), 0U);
    EXPECT_TRUE(near(frameAndRead({1.5F, 1.5F}), green));
}

// The window and the art are held by pointers so that they can go while the world still runs. The
// art goes first because it was built on the window's renderer. The frame after that must draw
// nothing and must also reset the count, which would otherwise still say 1.
TEST(WorldRendererLifetime, AWindowClosedBeforeTheWorldIsNotDrawnInto) {
    World world;
    auto window = std::make_unique<draw::Window>(std::get<draw::Window>(draw::Window::offscreen({64, 64})));
    auto art =
        std::make_unique<draw::ArtCache>(window->renderer(), ".", draw::ArtLimits{1U << 20U, 1U << 20U, 1});
    draw::TextCache text(window->renderer(), 1U << 20U);
    auto& renderer = world.addSystem<WorldRenderer>(world, window->renderer(), *art, text);
    world.createObject("camera").add<Camera>();
    world.createObject("square").add<SpriteRenderer>().sprite = Sprite::whiteSquare();
    world.frame(1.0F / 60);
    EXPECT_EQ(renderer.lastFrame().sprites, 1);
    art.reset();
    window.reset();
    world.frame(1.0F / 60);
    EXPECT_EQ(renderer.lastFrame().sprites, 0);
}
