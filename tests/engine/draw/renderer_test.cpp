/*
 * Draws small generated textures into an offscreen frame and reads pixels back to pin down how
 * Renderer places, blends, clips, counts and saves. Most tests clear the frame, draw, then sample
 * points well away from edges so that filtering cannot blur the answer. Clips and the counting
 * mode are state that stays on the renderer until it is undone, so the tests also check what
 * happens once they are popped or switched off.
 */
#include "draw_fixture.hpp"
#include "engine/draw/renderer.hpp"
#include "engine/draw/texture.hpp"

#include <filesystem>
#include <vector>

using namespace kerb::engine::draw;
using kerb::engine::draw::testing::near;

namespace {

constexpr Color red{255, 0, 0, 255};
constexpr Color green{0, 255, 0, 255};
constexpr Color blue{0, 0, 255, 255};
constexpr Color white{255, 255, 255, 255};
constexpr Color black{0, 0, 0, 255};

// Packs a straight-alpha colour as images store it: alpha in the top byte, then red, green and
// blue, each already multiplied by alpha. Adding 127 rounds to nearest instead of cutting off:
// white at alpha 128 gives 128 in all four channels.
std::uint32_t premultipliedPixel(Color c) {
    const auto mul = [&](std::uint8_t v) { return static_cast<std::uint32_t>((v * c.a + 127) / 255); };
    return (std::uint32_t{c.a} << 24U) | (mul(c.r) << 16U) | (mul(c.g) << 8U) | mul(c.b);
}

class RendererTest : public kerb::engine::draw::testing::OffscreenTest {
  protected:
    // Calls paint(x, y) for each pixel of a 16 x 16 image and uploads the result; paint returns
    // straight alpha and the premultiplying happens here.
    template <class Paint> Texture painted(Paint paint) {
        Image image(16, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.row(y)[x] = premultipliedPixel(paint(x, y));
        // The pixels were written directly through row(), so the image has to be told before it is
        // used.
        image.markDirty();
        return *Texture::fromImage(renderer(), image);
    }
    // Red, green, blue and white quarters, big enough that filtering leaves
    // the middle of each alone.
    Texture quadrants() {
        return painted([](int x, int y) { return y < 8 ? (x < 8 ? red : green) : (x < 8 ? blue : white); });
    }
    Texture solid(Color c) {
        return painted([c](int, int) { return c; });
    }
    // Stretches the texture over the whole default frame of 64 x 64, subject to the clip in force.
    void fill(const Texture& t) { renderer().draw(t, {0, 0, 64, 64}); }
};

// One way of drawing the quadrants and the colour expected in each quarter of the destination.
struct Placement {
    const char* name;
    DrawOptions options;
    Color topLeft, topRight, bottomLeft, bottomRight;
};

} // namespace

TEST_F(RendererTest, PlacesTurnsFlipsAndTintsTextures) {
    const Color dark{0, 0, 0, 255};
    // A tint multiplies channel by channel: under red, the red and white quarters come out red,
    // and green and blue come out black. Over the black frame, an alpha of 0.5 leaves 128 of 255
    // and a tint alpha of 64 leaves 64.
    const Placement cases[] = {
        {"plain", {}, red, green, blue, white},
        {"flip horizontal", {.flip = Flip::Horizontal}, green, red, white, blue},
        {"flip vertical", {.flip = Flip::Vertical}, blue, white, red, green},
        {"flip both", {.flip = Flip::Both}, white, blue, green, red},
        {"half turn", {.angle = 180}, white, blue, green, red},
        {"quarter turn clockwise", {.angle = 90}, blue, red, white, green},
        {"source part", {.source = PixelRect{8, 0, 8, 8}}, green, green, green, green},
        {"red tint", {.tint = red}, red, dark, dark, red},
        {"half alpha",
         {.alpha = 0.5F},
         {128, 0, 0, 255},
         {0, 128, 0, 255},
         {0, 0, 128, 255},
         {128, 128, 128, 255}},
        {"tint alpha",
         {.tint = white.withAlpha(64)},
         {64, 0, 0, 255},
         {0, 64, 0, 255},
         {0, 0, 64, 255},
         {64, 64, 64, 255}},
    };
    const Texture texture = quadrants();
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        renderer().clear(black);
        // The 16-pixel texture is doubled to 32, so each quarter covers 16 pixels and the samples
        // at 8 and 24 fall in the middle of them.
        renderer().draw(texture, {0, 0, 32, 32}, c.options);
        const Image frame = renderer().readPixels();
        EXPECT_TRUE(near(frame.pixel(8, 8), c.topLeft));
        EXPECT_TRUE(near(frame.pixel(24, 8), c.topRight));
        EXPECT_TRUE(near(frame.pixel(8, 24), c.bottomLeft));
        EXPECT_TRUE(near(frame.pixel(24, 24), c.bottomRight));
        EXPECT_TRUE(near(frame.pixel(48, 48), black)) << "nothing outside the destination";
    }
}

TEST_F(RendererTest, TurnsAboutThePivot) {
    const Texture texture = solid(white);
    renderer().clear(black);
    // A quarter turn about the destination's top left swings it from the lower
    // right quarter of the frame into the lower left.
    renderer().draw(texture, {32, 32, 32, 32}, {.angle = 90, .pivot = Point{0, 0}});
    // The square covered 32..64 both ways. Turned clockwise about (32, 32) it covers x 0..32 and y
    // 32..64, so (16, 48) is now inside and (48, 48) is not. A turn about the centre would have
    // left it in place.
    const Image frame = renderer().readPixels();
    EXPECT_TRUE(near(frame.pixel(16, 48), white));
    EXPECT_TRUE(near(frame.pixel(48, 48), black));
}

TEST_F(RendererTest, TranslucentPixelsBlendOnceNotTwice) {
    // Half-covered white, as an anti-aliased edge is stored: over blue it must
    // give the even mix, not a darkened one.
    const Texture edge = solid(white.withAlpha(128));
    renderer().clear(blue);
    fill(edge);
    // The stored pixel is 128 in every channel. Over blue, red stays 128 and blue becomes 128 +
    // 127 = 255; multiplying by alpha a second time would give 64 and 191.
    EXPECT_TRUE(near(renderer().readPixels().pixel(10, 10), {128, 128, 255, 255}));

    renderer().clear(blue);
    renderer().draw(edge, {0, 0, 64, 64}, {.tint = red, .alpha = 0.5F});
    // The red tint removes green and blue, and the alpha halves what is left to 64 at alpha 64.
    // Blue keeps 255 - 64 = 191 of the background.
    EXPECT_TRUE(near(renderer().readPixels().pixel(10, 10), {64, 0, 191, 255}));
}

TEST_F(RendererTest, ClipsNestAndAnEmptyClipDrawsNothing) {
    const Texture white1 = solid(white);
    renderer().clear(black);
    renderer().pushClip({0, 0, 16, 64});
    fill(white1);
    renderer().pushClip({32, 0, 32, 64}); // meets nothing of the clip below
    fill(solid(red));
    renderer().popClip();
    renderer().pushClip({8, 0, 32, 32}); // cut to 8..16
    fill(solid(green));
    renderer().popClip();
    renderer().popClip();
    Image frame = renderer().readPixels();
    EXPECT_TRUE(near(frame.pixel(4, 40), white));
    EXPECT_TRUE(near(frame.pixel(12, 8), green));
    EXPECT_TRUE(near(frame.pixel(40, 8), black)) << "an empty clip must not fall back to drawing everywhere";
    // x = 20 lies within the last inner clip's own 8..40 but outside the outer 0..16, so only a
    // clip that is cut to its parent leaves it black.
    EXPECT_TRUE(near(frame.pixel(20, 8), black));

    fill(solid(blue));
    EXPECT_TRUE(near(renderer().readPixels().pixel(40, 40), blue)) << "popped clips no longer apply";
}

TEST_F(RendererTest, CountsDrawCallsPerFrame) {
    const Texture texture = solid(white);
    for (int i = 0; i < 3; ++i)
        fill(texture);
    // Skipped draws must not raise the count, which therefore stays at the three fills.
    renderer().draw(texture, {0, 0, 64, 64}, {.alpha = 0}); // invisible: not drawn
    renderer().draw(texture, {0, 0, 0, 64});                // no area: not drawn
    EXPECT_EQ(renderer().drawCalls(), 3);
    // Presenting ends the frame: the count moves to lastFrameDrawCalls and starts again from zero.
    renderer().present();
    EXPECT_EQ(renderer().lastFrameDrawCalls(), 3);
    EXPECT_EQ(renderer().drawCalls(), 0);
}

TEST_F(RendererTest, CountingOnlyCountsWhatItIsGivenAndFillsNoPixel) {
    renderer().clear(black);
    const Texture texture = solid(white);
    renderer().setCountingOnly(true);
    // Clearing is held back too; otherwise the frame would read red below instead of the earlier
    // black.
    renderer().clear(red);
    for (int i = 0; i < 2; ++i)
        fill(texture);
    renderer().draw(texture, {0, 0, 64, 64}, {.alpha = 0}); // invisible: not counted
    // A triangle over the upper left half of the frame; (10, 10) lies well inside it.
    const std::vector<SDL_Vertex> corners{{{0, 0}, {255, 255, 255, 255}, {0, 0}},
                                          {{64, 0}, {255, 255, 255, 255}, {1, 0}},
                                          {{0, 64}, {255, 255, 255, 255}, {0, 1}}};
    renderer().drawGeometry(texture, corners, std::vector<int>{0, 1, 2});
    // Two fills and one drawGeometry. Neither the clear nor the invisible draw is counted.
    EXPECT_EQ(renderer().drawCalls(), 3);
    EXPECT_TRUE(near(renderer().readPixels().pixel(10, 10), black)) << "nothing reaches the frame";
    renderer().present();
    EXPECT_EQ(renderer().lastFrameDrawCalls(), 3);

    renderer().setCountingOnly(false);
    renderer().drawGeometry(texture, corners, std::vector<int>{0, 1, 2});
    EXPECT_TRUE(near(renderer().readPixels().pixel(10, 10), white)) << "drawing again once switched back";
}

TEST_F(RendererTest, SavedPngHoldsExactlyTheFrame) {
    renderer().clear({20, 40, 60, 255});
    // Turned, scaled and translucent, so the frame holds many in-between values and a loss in
    // saving would show in the exact comparison.
    renderer().draw(quadrants(), {5, 7, 30, 20}, {.angle = 33, .alpha = 0.7F});
    const auto path = std::filesystem::temp_directory_path() / "kerbside_renderer_frame.png";
    const Image saved = kerb::engine::draw::testing::saveAndReadBack(renderer(), path);
    ASSERT_FALSE(saved.empty());
    // Turned about its centre (20, 17), the picture reaches no further than about 18 pixels, so
    // this corner is bare background and must match with no tolerance.
    EXPECT_TRUE(near(saved.pixel(60, 60), {20, 40, 60, 255}, 0));
    std::filesystem::remove(path);
}

TEST_F(RendererTest, SavingToAnUnwritablePlaceSaysWhy) {
    // The folder does not exist, so the file cannot be opened; the message has to name the path.
    const auto error = renderer().savePng("/nonexistent-folder/frame.png");
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->find("/nonexistent-folder/frame.png"), std::string::npos);
}

TEST(Texture, OutlivingItsRendererIsHarmless) {
    // Declared outside the block so that the window, and the renderer with it, is destroyed first.
    std::optional<Texture> texture;
    {
        Window window = std::get<Window>(Window::offscreen({8, 8}));
        texture = Texture::create(window.renderer(), {4, 4});
        ASSERT_TRUE(texture);
    }
    texture.reset(); // the renderer freed it already; this must not free it again
}
