/*
 * Lays out rich text with Pango, draws it with cairo into a picture, and caches the results as
 * textures. Drawing a text touches no shared state, so it can run on worker threads; textures are
 * made only by the cache, on the thread that calls it. A request returns the cached texture or
 * queues one job per key and offers the same text at another scale meanwhile. Finished pictures
 * wait in a locked inbox until the next request collects them, so callers must keep asking to see
 * the final one.
 */
#include "engine/draw/text.hpp"

#include "engine/draw/markup.hpp"
#include "engine/draw/owned.hpp"
#include "engine/draw/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace kerb::engine::draw {

namespace {

// A Pango context where a point is a pixel, and glyphs are anti-aliased in
// grey and unhinted, since textures are scaled, turned and moved by fractions.
Owned<PangoContext> makeContext() {
    Owned<PangoContext> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
    pango_cairo_context_set_resolution(context.get(), 72);
    const Owned<cairo_font_options_t> options(cairo_font_options_create());
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context.get(), options.get());
    return context;
}

PangoWeight toPango(Weight weight) {
    return weight == Weight::ExtraBold ? PANGO_WEIGHT_ULTRABOLD : PANGO_WEIGHT_HEAVY;
}

PangoAlignment toPango(Align align) {
    switch (align) {
    case Align::Left:
        return PANGO_ALIGN_LEFT;
    case Align::Right:
        return PANGO_ALIGN_RIGHT;
    case Align::Centre:
        break;
    }
    return PANGO_ALIGN_CENTER;
}

// Pango counts in units of 1/1024 pixel here, so 1.5 pixels become 1536.
int pangoUnits(double pixels) {
    return static_cast<int>(std::lround(pixels * PANGO_SCALE));
}

// Parsing the markup separately from the layout makes a failure visible, so there is a fallback.
// The layout keeps its own copy of the text and its own reference to the attributes, so both can
// be released on return.
void setContent(PangoLayout* layout, const std::string& text, double markupScale) {
    const std::string markup = toPangoMarkup(text, static_cast<float>(markupScale));
    PangoAttrList* attributes = nullptr;
    char* plain = nullptr;
    GError* error = nullptr;
    if (pango_parse_markup(markup.c_str(), -1, 0, &attributes, &plain, nullptr, &error) != FALSE) {
        const Owned<PangoAttrList> ownedAttributes(attributes);
        const Owned<char> ownedPlain(plain);
        pango_layout_set_text(layout, plain, -1);
        pango_layout_set_attributes(layout, attributes);
        return;
    }
    // Cannot happen for what toPangoMarkup makes; show the words regardless.
    const Owned<GError> owned(error);
    spdlog::error("cannot lay out \"{}\": {}", text, error != nullptr ? error->message : "bad markup");
    pango_layout_set_text(layout, stripMarkup(text).c_str(), -1);
}

// The text laid out at `size` layout pixels.
Owned<PangoLayout> layOut(PangoContext* context, const std::string& text, const TextStyle& style, float size,
                          float scale) {
    Owned<PangoLayout> layout(pango_layout_new(context));
    const Owned<PangoFontDescription> font(pango_font_description_new());
    pango_font_description_set_family(font.get(), style.family.c_str());
    pango_font_description_set_weight(font.get(), toPango(style.weight));
    // An absolute size is taken as device units, so the context's resolution does not enter into
    // it.
    pango_font_description_set_absolute_size(font.get(), static_cast<double>(size) * scale * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_alignment(layout.get(), toPango(style.align));
    // Without wrapping, the layout gets no width and lines end only at line breaks. The maximum
    // width then matters only to the fitting test.
    if (style.wrap && style.maxWidth > 0) {
        pango_layout_set_width(layout.get(), pangoUnits(double{style.maxWidth} * scale));
        // When shrinking, a word too long for the line makes the text smaller instead of breaking.
        pango_layout_set_wrap(layout.get(), style.shrinkToFit ? PANGO_WRAP_WORD : PANGO_WRAP_WORD_CHAR);
    }
    // Sizes in tags shrink in step with the base size. With scale 2, a style size of 40 and a
    // trial size of 30, the factor is 1.5: a tag of 60 becomes 90 pixels beside base text of 60.
    setContent(layout.get(), text, double{scale} * size / style.size);
    return layout;
}

// Compares the right and bottom edges of the logical box with the limits, where a limit of zero or
// less means none. A maximum width of 300 at scale 0.5 allows 150.5 pixels.
bool fits(PangoLayout* layout, const TextStyle& style, float scale) {
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double width = static_cast<double>(logical.x + logical.width) / PANGO_SCALE;
    const double height = static_cast<double>(logical.y + logical.height) / PANGO_SCALE;
    constexpr double slack = 0.5; // rounding of glyph advances
    return (style.maxWidth <= 0 || width <= double{style.maxWidth} * scale + slack) &&
           (style.maxHeight <= 0 || height <= double{style.maxHeight} * scale + slack);
}

// Three box blurs come close to a Gaussian. Works on an A8 surface in place.
void blur(cairo_surface_t* mask, int radius) {
    cairo_surface_flush(mask);
    const int w = cairo_image_surface_get_width(mask);
    const int h = cairo_image_surface_get_height(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    std::vector<unsigned char> line(static_cast<std::size_t>(std::max(w, h)));
    // The pixel itself and `radius` neighbours on both sides.
    const int window = 2 * radius + 1;
    // One pass along `length` pixels `step` bytes apart, starting at `first`.
    const auto pass = [&](unsigned char* first, int length, std::ptrdiff_t step) {
        // The pixels are copied out first because the results overwrite them while later sums
        // still need the old values.
        const auto n = static_cast<std::size_t>(length);
        const auto r = static_cast<std::size_t>(radius);
        for (std::size_t i = 0; i < n; ++i)
            line[i] = first[static_cast<std::ptrdiff_t>(i) * step];
        int sum = 0;
        for (std::size_t i = 0; i < std::min(r, n); ++i)
            sum += line[i];
        for (std::size_t i = 0; i < n; ++i) {
            if (i + r < n) sum += line[i + r];
            if (i > r) sum -= line[i - r - 1];
            // Dividing by the full window even near the ends treats pixels outside the surface as
            // transparent.
            first[static_cast<std::ptrdiff_t>(i) * step] = static_cast<unsigned char>(sum / window);
        }
    };
    for (int round = 0; round < 3; ++round) {
        for (int y = 0; y < h; ++y)
            pass(data + std::ptrdiff_t{y} * stride, w, 1);
        // Down a column, neighbouring pixels are one stride apart.
        for (int x = 0; x < w; ++x)
            pass(data + x, h, stride);
    }
    cairo_surface_mark_dirty(mask);
}

void setSource(cairo_t* cr, Color c) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a / 255.0);
}

// Leaves the glyph shapes as the current path and draws nothing; the caller strokes or fills it.
// Round joins keep sharp glyph corners from growing spikes.
void traceOutline(cairo_t* cr, PangoLayout* layout, double width) {
    cairo_move_to(cr, 0, 0);
    pango_cairo_layout_path(cr, layout);
    cairo_set_line_width(cr, 2 * width); // half of it lies under the fill
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
}

} // namespace

RasterisedText rasteriseText(std::string_view text, const TextStyle& style, float scale) {
    // Later steps divide by both the style's size and the scale, so neither may be zero.
    if (text.empty() || style.size <= 0 || scale <= 0) return {};
    std::string valid(text);
    // Pango expects valid UTF-8. Broken bytes are replaced rather than the whole text being
    // refused.
    if (g_utf8_validate(valid.data(), static_cast<gssize>(valid.size()), nullptr) == FALSE) {
        const Owned<char> repaired(g_utf8_make_valid(valid.data(), static_cast<gssize>(valid.size())));
        valid = repaired.get();
    }

    const Owned<PangoContext> context = makeContext();
    float size = style.size;
    Owned<PangoLayout> layout = layOut(context.get(), valid, style, size, scale);
    if (style.shrinkToFit && !fits(layout.get(), style, scale)) {
        // The largest size that fits, to a fraction of a pixel.
        float low = std::min(style.minSize, style.size);
        float high = style.size;
        size = low;
        Owned<PangoLayout> best = layOut(context.get(), valid, style, low, scale);
        for (int step = 0; step < 8; ++step) {
            const float middle = (low + high) / 2;
            Owned<PangoLayout> attempt = layOut(context.get(), valid, style, middle, scale);
            if (fits(attempt.get(), style, scale)) {
                low = middle;
                size = middle;
                best = std::move(attempt);
            } else {
                high = middle;
            }
        }
        layout = std::move(best);
    }

    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), &ink, &logical);
    const auto px = [](int units) { return static_cast<double>(units) / PANGO_SCALE; };
    const int wrapWidth = pango_layout_get_width(layout.get());
    // A wrapped text's box spans the whole wrap width, not just its longest line, so that aligned
    // lines keep their place within it.
    const double boxWidth = wrapWidth > 0 ? px(wrapWidth) : px(logical.x + logical.width);
    const double boxHeight = px(logical.y + logical.height);

    const double outline = double{style.outlineWidth} * scale;
    double pad = outline + 1;
    int blurRadius = 0;
    if (style.shadow) {
        blurRadius = static_cast<int>(std::lround(double{style.shadow->blur} * scale));
        const float offset = std::max(std::abs(style.shadow->offset.x), std::abs(style.shadow->offset.y));
        // Each of the three blur passes spreads the shadow by one radius. The larger offset is
        // added on every side, whichever way the shadow falls.
        pad += 3.0 * blurRadius + double{offset} * scale;
    }
    // Ink can reach outside the logical box, as with slanted glyphs, so the picture covers both.
    // Rounding outwards keeps the origin on a whole pixel: ink starting at -2.3 with a pad of 4
    // gives a left edge of -7. The box is then stored in layout pixels, so at scale 2 it starts at
    // 3.5.
    const double left = std::floor(std::min(0.0, px(ink.x)) - pad);
    const double top = std::floor(std::min(0.0, px(ink.y)) - pad);
    const double right = std::ceil(std::max(boxWidth, px(ink.x + ink.width)) + pad);
    const double bottom = std::ceil(std::max(boxHeight, px(ink.y + ink.height)) + pad);
    RasterisedText result{Image(static_cast<int>(right - left), static_cast<int>(bottom - top)),
                          {static_cast<float>(-left / scale), static_cast<float>(-top / scale),
                           static_cast<float>(boxWidth / scale), static_cast<float>(boxHeight / scale)},
                          size,
                          scale};
    if (result.image.empty()) return result;

    const Owned<cairo_t> cr(cairo_create(result.image.surface()));
    cairo_translate(cr.get(), -left, -top);
    // The shadow is painted first, so that outline and fill cover it. Its mask holds the outlined
    // shape as coverage only, and the colour is applied after blurring.
    if (style.shadow) {
        const Owned<cairo_surface_t> mask(
            cairo_image_surface_create(CAIRO_FORMAT_A8, result.image.width(), result.image.height()));
        const Owned<cairo_t> shape(cairo_create(mask.get()));
        cairo_translate(shape.get(), -left, -top);
        traceOutline(shape.get(), layout.get(), outline);
        // Preserving the path lets the fill below use the same shape.
        if (outline > 0) cairo_stroke_preserve(shape.get());
        cairo_fill(shape.get());
        if (blurRadius > 0) blur(mask.get(), blurRadius);
        setSource(cr.get(), style.shadow->color);
        // The context is already moved by -left and -top, so adding them back places the mask at
        // the picture's corner, shifted only by the shadow's offset.
        cairo_mask_surface(cr.get(), mask.get(), left + style.shadow->offset.x * scale,
                           top + style.shadow->offset.y * scale);
    }
    if (outline > 0) {
        traceOutline(cr.get(), layout.get(), outline);
        setSource(cr.get(), style.outline);
        cairo_stroke(cr.get());
    }
    // The fill goes last to hide the inner half of the outline stroke. Colours set by tags
    // override the fill colour here, while the outline and shadow keep a single colour.
    cairo_move_to(cr.get(), 0, 0);
    setSource(cr.get(), style.fill);
    pango_cairo_show_layout(cr.get(), layout.get());
    result.image.flush();
    return result;
}

TextCache::TextCache(Renderer& renderer, std::size_t memoryBytes, unsigned workers)
    : renderer_(renderer), cache_(memoryBytes), latest_(memoryBytes / 4), workers_(workers) {}

TextCache::~TextCache() = default;

namespace {

// Red ends up in the highest byte and alpha in the lowest: 255, 128, 0, 255 prints as ff8000ff.
std::uint32_t packed(Color c) {
    return (std::uint32_t{c.r} << 24U) | (std::uint32_t{c.g} << 16U) | (std::uint32_t{c.b} << 8U) | c.a;
}

// The text and its style: every scale of it shares this.
std::string familyKey(std::string_view text, const TextStyle& s) {
    // Whatever style field changes the picture must be part of this key, or two styles would share
    // one texture. The text comes last, so a "|" inside it needs no escaping.
    std::string key =
        fmt::format("{}|{}|{}|{:08x}|{}|{:08x}|{}|{}|{}|{}|{}|{}|", s.family, static_cast<int>(s.weight),
                    s.size, packed(s.fill), s.outlineWidth, packed(s.outline), static_cast<int>(s.align),
                    s.maxWidth, s.maxHeight, s.wrap, s.shrinkToFit, s.minSize);
    key += s.shadow ? fmt::format("shadow|{}|{}|{}|{:08x}|", s.shadow->offset.x, s.shadow->offset.y,
                                  s.shadow->blur, packed(s.shadow->color))
                    : std::string("flat|");
    key += text;
    return key;
}

std::string cacheKey(const std::string& family, float scale) {
    return fmt::format("{}|", scale) + family;
}

} // namespace

TextImage TextCache::store(const std::string& key, const std::string& family, const RasterisedText& raster) {
    TextImage result{nullptr, raster.box, raster.fontSize, raster.scale};
    if (!raster.image.empty())
        if (auto texture = Texture::fromImage(renderer_, raster.image))
            result.texture = std::make_shared<const Texture>(std::move(*texture));
    const std::size_t bytes = result.texture ? result.texture->bytes() : 0;
    cache_.insert(key, result, bytes);
    if (result.texture) latest_.insert(family, result, bytes);
    return result;
}

// Draws on the calling thread when the text is not cached, so the caller waits but gets the exact
// scale at once.
TextImage TextCache::get(std::string_view text, const TextStyle& style, float scale) {
    const std::string family = familyKey(text, style);
    const std::string key = cacheKey(family, scale);
    if (const TextImage* hit = cache_.find(key)) return *hit;
    // Any copy still on the workers is dropped as it comes back, the key being ready.
    return store(key, family, rasteriseText(text, style, scale));
}

TextImage TextCache::request(std::string_view text, const TextStyle& style, float scale) {
    // Collecting first lets a picture that has just arrived be found by the lookup below.
    receive();
    std::string family = familyKey(text, style);
    std::string key = cacheKey(family, scale);
    if (const TextImage* hit = cache_.find(key)) return *hit;
    // The insertion succeeds only for a key not already queued, so asking again every frame adds
    // no second job.
    if (inFlight_.insert(key).second) {
        // The job takes its own copies because the caller's text and style may be gone when it
        // runs. It shares only the inbox with this thread, which is why `inFlight_` needs no lock.
        workers_.submit([this, key, family, text = std::string(text), style, scale]() mutable {
            Done done{std::move(key), std::move(family), rasteriseText(text, style, scale)};
            const std::scoped_lock lock(inboxMutex_);
            inbox_.push_back(std::move(done));
        });
    }
    if (const TextImage* standIn = latest_.find(family)) return *standIn;
    return {};
}

void TextCache::receive() {
    std::vector<Done> arrived;
    {
        const std::scoped_lock lock(inboxMutex_);
        if (inbox_.empty()) return;
        // Swapping the list out keeps the lock short: textures are made after it is released,
        // while workers can go on delivering.
        arrived.swap(inbox_);
    }
    for (Done& done : arrived) {
        // Cleared even when the picture is dropped, so that the key can be queued again once the
        // cache has let it go.
        inFlight_.erase(done.key);
        if (!cache_.contains(done.key)) store(done.key, done.family, done.raster);
    }
}

void TextCache::waitForWorkers() {
    // Finished pictures are still in the inbox after this; they become textures when next
    // received.
    workers_.wait();
}

} // namespace kerb::engine::draw
