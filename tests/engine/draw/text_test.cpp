/*
 * Checks text rendering at three levels: that the font is installed, what rasteriseText paints,
 * and how TextCache keeps and hands out textures. The painting tests need no window; they measure
 * runs of colour in the picture and compare boxes, mostly at scale 1, where layout units and
 * pixels are the same. The cache tests need a renderer for their textures and separate get, which
 * makes the picture during the call, from request, which leaves it to a worker and may answer with
 * another scale meanwhile.
 */
#include "draw_fixture.hpp"
#include "engine/draw/text.hpp"

#include <pango/pangocairo.h>
#include <string>

using namespace kerb::engine::draw;
using kerb::engine::draw::testing::channels;

namespace {

constexpr Color white{255, 255, 255, 255};
constexpr Color red{255, 0, 0, 255};

TextStyle big() {
    return {.size = 100, .fill = white};
}

// The widest run of pixels on a row that are close to a colour.
int widestRun(const Image& image, int y, Color colour) {
    int best = 0;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        const Color c = channels(image.pixel(x, y));
        // Pixels are premultiplied, so a half-covered white one reads about 128 in each channel
        // and ends the run; only the solid part of a stroke is counted.
        const bool match = std::abs(c.r - colour.r) < 40 && std::abs(c.g - colour.g) < 40 &&
                           std::abs(c.b - colour.b) < 40 && c.a > 200;
        run = match ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

// The box is in layout units, so this is a pixel row only for text rasterised at scale 1, as all
// callers do. Adding box.y skips the margin above the text, such as the room for an outline.
int middleRow(const RasterisedText& text) {
    return static_cast<int>(text.box.y + text.box.height / 2);
}

} // namespace

TEST(Text, TheHeavyFacesOfTheGameFontAreInstalled) {
    // The default font map belongs to Pango and is not released here; the context is created for
    // this test and is.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    // The comma ends the family name, so that the 2 is read as part of it.
    for (const auto& [name, weight] :
         {std::pair{"M PLUS 2, Heavy 40", 900}, std::pair{"M PLUS 2, Ultra-Bold 40", 800}}) {
        SCOPED_TRACE(name);
        PangoFontDescription* wanted = pango_font_description_from_string(name);
        PangoFont* font = pango_font_map_load_font(map, context, wanted);
        ASSERT_NE(font, nullptr);
        // Loading gives the closest font there is when the wanted one is absent, so a non-null
        // font proves nothing and what was really loaded is asked for. The description is a new
        // one that has to be freed.
        PangoFontDescription* got = pango_font_describe(font);
        EXPECT_STREQ(pango_font_description_get_family(got), "M PLUS 2")
            << "a fallback font would be a different family";
        EXPECT_EQ(pango_font_description_get_weight(got), weight);
        pango_font_description_free(got);
        g_object_unref(font);
        pango_font_description_free(wanted);
    }
    g_object_unref(context);
}

TEST(Text, TheOutlineGoesUnderTheFill) {
    const RasterisedText plain = rasteriseText("I", big(), 1);
    TextStyle outlined = big();
    outlined.outlineWidth = 8;
    outlined.outline = red;
    const RasterisedText text = rasteriseText("I", outlined, 1);
    ASSERT_FALSE(text.image.empty());

    // An outline painted over the fill would eat into the stem from both sides and make this run
    // shorter than in the plain letter.
    const int fill = widestRun(text.image, middleRow(text), white);
    EXPECT_GT(fill, 10);
    EXPECT_NEAR(fill, widestRun(plain.image, middleRow(plain), white), 2)
        << "the letter keeps its full width";
    EXPECT_GE(widestRun(text.image, middleRow(text), red), 6) << "the outline shows around it";
}

TEST(Text, AShadowIsSoftAndOffset) {
    TextStyle style = big();
    // The offset of 12 is well beyond the blur of 3, so below the foot there is a solid band of
    // shadow before it fades.
    style.shadow = Shadow{.offset = {0, 12}, .blur = 3, .color = {0, 0, 0, 255}};
    const RasterisedText plain = rasteriseText("I", big(), 1);
    const RasterisedText text = rasteriseText("I", style, 1);
    // Down the middle of the letter, below its foot.
    const int x = static_cast<int>(text.box.x + text.box.width / 2);
    // The foot is the last row where green is above 200: the fill is white and the shadow is
    // black, so the shadow never counts as letter.
    int foot = 0;
    for (int y = 0; y < text.image.height(); ++y)
        if (channels(text.image.pixel(x, y)).g > 200) foot = y;
    bool dark = false;
    bool soft = false;
    for (int y = foot + 1; y < text.image.height(); ++y) {
        const Color c = channels(text.image.pixel(x, y));
        // Dark is the solid part of the shadow, soft its fading edge. Without blur there would be
        // no stretch of partial alpha; without the offset, no solid band below the letter.
        dark = dark || (c.a > 200 && c.g < 40);
        soft = soft || (c.a > 10 && c.a < 200);
    }
    EXPECT_TRUE(dark);
    EXPECT_TRUE(soft);
    EXPECT_GT(text.image.height(), plain.image.height()) << "the picture makes room for the shadow";
}

TEST(Text, WrapsAtTheWidthAndShrinksToFit) {
    const std::string words = "one two three four five six";
    const RasterisedText line = rasteriseText(words, {.size = 40, .fill = white}, 1);
    const RasterisedText wrapped = rasteriseText(words, {.size = 40, .fill = white, .maxWidth = 200}, 1);
    // The box of wrapped text is the width it was given, not that of its longest line.
    EXPECT_FLOAT_EQ(wrapped.box.width, 200);
    EXPECT_GT(line.box.width, 200);
    // Over twice the height of one line means the words took at least three.
    EXPECT_GT(wrapped.box.height, 2 * line.box.height);

    // With wrapping off, only the font size can give way to keep the title within 300.
    const TextStyle shrink{.size = 80, .fill = white, .maxWidth = 300, .wrap = false, .shrinkToFit = true};
    const RasterisedText title = rasteriseText("A rather long title", shrink, 1);
    EXPECT_LT(title.fontSize, 80);
    // Half a unit of slack, as the fitted width need not come out exactly at the limit.
    EXPECT_LE(title.box.width, 300.5F);
    EXPECT_GT(title.box.width, 290) << "as large as fits";
    // Text that already fits keeps its size; shrinkToFit does not enlarge it.
    EXPECT_FLOAT_EQ(rasteriseText("Hi", shrink, 1).fontSize, 80);
}

TEST(Text, MarkupColoursAndSizesTheText) {
    const RasterisedText coloured = rasteriseText("<color=#FF0000>I</color>", big(), 1);
    EXPECT_GT(widestRun(coloured.image, middleRow(coloured), red), 10);
    EXPECT_EQ(widestRun(coloured.image, middleRow(coloured), white), 0);

    const RasterisedText small = rasteriseText("<size=20>8</size>", {.size = 40, .fill = white}, 1);
    const RasterisedText large = rasteriseText("<size=80>8</size>", {.size = 40, .fill = white}, 1);
    // The tag replaces the style's size of 40, so the heights stand as 80 to 20.
    EXPECT_NEAR(large.box.height / small.box.height, 4, 0.4);

    // A layout size is the same at any scale; the picture has the scale's pixels.
    const RasterisedText doubled = rasteriseText("<size=80>8</size>", {.size = 40, .fill = white}, 2);
    EXPECT_NEAR(doubled.box.height, large.box.height, 1);
    EXPECT_NEAR(doubled.image.height(), 2 * large.image.height(), 4);
}

TEST(Text, PlainTextCannotInjectMarkup) {
    const RasterisedText x = rasteriseText("x", big(), 1);
    const RasterisedText tag = rasteriseText(R"(<span foreground="red">x</span>)", big(), 1);
    // The tag is 31 characters long when shown as written, so five times the width of a single x
    // is a low bar; had it been obeyed, the widths would be equal.
    EXPECT_GT(tag.box.width, 5 * x.box.width) << "the tag shows as text";
    EXPECT_EQ(widestRun(tag.image, middleRow(tag), red), 0);
    EXPECT_FALSE(rasteriseText("a & b < c", big(), 1).image.empty());
    // The bytes ff and fe never occur in UTF-8, which Pango expects, yet the text must still give
    // a picture.
    EXPECT_FALSE(rasteriseText("bad \xff\xfe bytes", big(), 1).image.empty());
}

TEST(Text, CacheKeepsOneTexturePerTextStyleAndScale) {
    // Declared before the cache so that it is destroyed after it: the cache's textures are made
    // with this window's renderer.
    auto window = std::get<Window>(Window::offscreen({8, 8}));
    TextCache cache(window.renderer(), 1U << 24U);
    const TextImage first = cache.get("Coins", big(), 0.5F);
    ASSERT_TRUE(first.texture);
    EXPECT_EQ(cache.get("Coins", big(), 0.5F).texture, first.texture);
    const TextImage sharper = cache.get("Coins", big(), 1);
    EXPECT_NE(sharper.texture, first.texture);
    // Twice the scale gives twice the pixels, give or take rounding at the margins, while the box
    // stays in layout units and hardly changes.
    EXPECT_NEAR(sharper.texture->width(), 2 * first.texture->width(), 3);
    EXPECT_NEAR(sharper.box.width, first.box.width, 1);
    TextStyle outlined = big();
    outlined.outlineWidth = 4;
    // The style is part of the key, so one changed field gives a separate texture.
    EXPECT_NE(cache.get("Coins", outlined, 0.5F).texture, first.texture);
    EXPECT_EQ(cache.get("", big(), 1).texture, nullptr);
    EXPECT_GT(cache.bytes(), 0U);
}

TEST(Text, RequestRasterisesOnAWorkerAndLetsTheNearestScaleStandIn) {
    auto window = std::get<Window>(Window::offscreen({8, 8}));
    TextCache cache(window.renderer(), 1U << 24U);
    // Nothing is made on the calling thread: the first request gives nothing.
    EXPECT_EQ(cache.request("Coins", big(), 0.5F).texture, nullptr);
    EXPECT_EQ(cache.pending(), 1U);
    cache.waitForWorkers();
    // No pump is called here: once the worker has finished, request itself collects the picture
    // and pending falls to zero.
    const TextImage made = cache.request("Coins", big(), 0.5F);
    ASSERT_TRUE(made.texture);
    EXPECT_EQ(cache.pending(), 0U);
    EXPECT_FLOAT_EQ(made.scale, 0.5F);
    EXPECT_EQ(cache.request("Coins", big(), 0.5F).texture, made.texture);
    EXPECT_EQ(cache.get("Coins", big(), 0.5F).texture, made.texture);

    // Another scale: the one already made stands in, saying its own scale.
    const TextImage standIn = cache.request("Coins", big(), 1);
    EXPECT_EQ(standIn.texture, made.texture);
    EXPECT_FLOAT_EQ(standIn.scale, 0.5F);
    // Another text has no stand-in; asked twice, it is made once.
    EXPECT_EQ(cache.request("Gems", big(), 1).texture, nullptr);
    EXPECT_EQ(cache.request("Gems", big(), 1).texture, nullptr);
    // Coins at scale 1 and Gems, which counts once though it was asked for twice.
    EXPECT_EQ(cache.pending(), 2U);
    cache.waitForWorkers();
    const TextImage sharper = cache.request("Coins", big(), 1);
    ASSERT_TRUE(sharper.texture);
    EXPECT_FLOAT_EQ(sharper.scale, 1);
    EXPECT_NEAR(sharper.texture->width(), 2 * made.texture->width(), 3);
    EXPECT_TRUE(cache.request("Gems", big(), 1).texture);
    EXPECT_EQ(cache.pending(), 0U);
    // What request made is what get gives: the same picture as made at once.
    const TextImage now = TextCache(window.renderer(), 1U << 24U).get("Coins", big(), 1);
    EXPECT_EQ(now.texture->width(), sharper.texture->width());
    EXPECT_EQ(now.box.width, sharper.box.width);
}
