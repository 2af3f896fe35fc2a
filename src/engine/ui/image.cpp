/*
 * Draws a sprite, or a plain coloured rectangle when it has no usable art. draw() picks the way
 * from type and falls back to drawSimple() when slicing or tiling lacks what it needs. Each way
 * asks the painter for art at a size scaled by rasterScale(), then sends quads or polygons in
 * drawnColor(). Radial fills are worked out by radialFill() in a unit square with y up, and
 * drawFilled() stretches the polygons to the rectangle.
 */
#include "engine/ui/image.hpp"

#include "engine/core/object.hpp"
#include "engine/render/slicing.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_painter.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kerb::engine {

namespace {

constexpr float kQuarter = std::numbers::pi_v<float> / 2;
// More tiles than this are not drawn: a tiny sprite in a large rectangle.
constexpr int kMaxTiles = 4096;

glm::vec2 direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

// One edge of Sutherland-Hodgman clipping: keeps the side where inside(p) holds.
template <class Inside, class Cross>
std::vector<glm::vec2> clipEdge(const std::vector<glm::vec2>& poly, Inside inside, Cross cross) {
    std::vector<glm::vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const glm::vec2 a = poly[i];
        // The modulo joins the last point back to the first, which closes the outline.
        const glm::vec2 b = poly[(i + 1) % poly.size()];
        const bool ina = inside(a);
        const bool inb = inside(b);
        if (ina) out.push_back(a);
        // The crossing goes in after the edge's start, which keeps the points in order around the
        // outline.
        if (ina != inb) out.push_back(cross(a, b));
    }
    return out;
}

std::vector<glm::vec2> clipToUnitSquare(std::vector<glm::vec2> poly) {
    for (int axis = 0; axis < 2; ++axis) {
        for (const float bound : {0.0F, 1.0F}) {
            const bool low = bound == 0.0F;
            const auto inside = [=](glm::vec2 p) { return low ? p[axis] >= bound : p[axis] <= bound; };
            const auto cross = [=](glm::vec2 a, glm::vec2 b) {
                // Called only for edges whose ends lie on different sides of the bound, so the
                // divisor is not zero. From 0.5 to 4 with bound 1, t is 0.5 / 3.5, about 0.14.
                const float t = (bound - a[axis]) / (b[axis] - a[axis]);
                return a + (b - a) * t;
            };
            poly = clipEdge(poly, inside, cross);
            if (poly.empty()) return poly;
        }
    }
    return poly;
}

LocalRect localRect(const draw::Rect& r) {
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

// Rounds the two edges rather than an edge and a width, so parts that share an edge value meet on
// the same pixel. The size is at least one pixel: on a texture 100 wide, u from 0 to 0.004 rounds
// to 0 and 0 and is widened to 1.
draw::PixelRect sourceOf(const draw::Texture& t, float u0, float v0Top, float u1, float v1Top) {
    const auto w = static_cast<float>(t.width());
    const auto h = static_cast<float>(t.height());
    const int x0 = static_cast<int>(std::lround(u0 * w));
    const int y0 = static_cast<int>(std::lround(v0Top * h));
    const int x1 = static_cast<int>(std::lround(u1 * w));
    const int y1 = static_cast<int>(std::lround(v1Top * h));
    return {x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
}

} // namespace

// Returns the largest centred rectangle of the given aspect. A size or aspect that is not positive
// gives the input back, which also keeps the divisions from zero. A 200 x 100 rectangle with
// aspect 1 becomes 100 x 100, moved right by 50.
draw::Rect fitAspect(const draw::Rect& rect, float aspect) {
    if (aspect <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    if (rect.width / rect.height > aspect) {
        const float w = rect.height * aspect;
        return {rect.x + (rect.width - w) * 0.5F, rect.y, w, rect.height};
    }
    const float h = rect.width / aspect;
    return {rect.x, rect.y + (rect.height - h) * 0.5F, rect.width, h};
}

// Gives convex polygons that together cover the filled part of the unit square, and none at amount
// 0. Angles grow counterclockwise from the x axis, so a clockwise sweep runs with turn at -1.
std::vector<std::vector<glm::vec2>> radialFill(FillMethod method, FillOrigin origin, bool clockwise,
                                               float amount) {
    amount = std::clamp(amount, 0.0F, 1.0F);
    if (amount <= 0) return {};
    glm::vec2 centre(0.5F);
    float start = 0;
    float total = 4 * kQuarter;
    const float turn = clockwise ? -1.0F : 1.0F;
    // Brings negative origins into 0..3 as well, as the tables below need: -1 % 4 is -1 in C++,
    // and adding 4 gives 3.
    const int o = ((origin % 4) + 4) % 4;
    switch (method) {
    case FillMethod::Radial90: {
        const glm::vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        const float diagonals[] = {kQuarter / 2, -kQuarter / 2, -3 * kQuarter / 2, 3 * kQuarter / 2};
        centre = corners[o];
        // The diagonal points from the corner into the square, and the sweep starts an eighth of a
        // turn before it. Corner 0 clockwise starts at 45 + 45 = 90 degrees and ends at 0, along
        // the square's two sides.
        start = diagonals[o] - turn * kQuarter / 2;
        total = kQuarter;
        break;
    }
    case FillMethod::Radial180: {
        const glm::vec2 edges[] = {{0.5F, 0}, {0, 0.5F}, {0.5F, 1}, {1, 0.5F}};
        const float normals[] = {kQuarter, 0, -kQuarter, 2 * kQuarter};
        centre = edges[o];
        // Starts a quarter turn before the inward normal. Edge 0 counterclockwise runs from 90 -
        // 90 = 0 to 180 degrees.
        start = normals[o] - turn * kQuarter;
        total = 2 * kQuarter;
        break;
    }
    case FillMethod::Radial360: {
        // Down, right, up and left for origins 0 to 3.
        const float starts[] = {-kQuarter, 0, kQuarter, 2 * kQuarter};
        start = starts[o];
        break;
    }
    // Methods without an angle get the whole square for any amount above zero; drawFilled() deals
    // with the linear ones before calling here.
    default:
        return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    }
    if (amount >= 1) return {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    // Sectors of at most a quarter turn are convex; their far side lies well
    // outside the square, so clipping leaves exactly the swept part.
    const float sweep = amount * total;
    // The small subtraction keeps a rounding error just above a whole number of quarters from
    // adding a piece. A full-circle fill at 0.6 sweeps 2.4 quarters, which gives 3 pieces of 0.8
    // quarter each.
    const int pieces = std::max(1, static_cast<int>(std::ceil(sweep / kQuarter - 1e-6F)));
    // Across a quarter turn the line between the two far points stays at least 4 * cos(45
    // degrees), about 2.83, from the centre, beyond the square's diagonal of 1.41.
    constexpr float far = 4;
    std::vector<std::vector<glm::vec2>> out;
    for (int i = 0; i < pieces; ++i) {
        const float a = start + turn * sweep * static_cast<float>(i) / static_cast<float>(pieces);
        const float b = start + turn * sweep * static_cast<float>(i + 1) / static_cast<float>(pieces);
        auto poly = clipToUnitSquare({centre, centre + far * direction(a), centre + far * direction(b)});
        if (poly.size() >= 3) out.push_back(std::move(poly));
    }
    return out;
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0F, 1.0F);
}

// The override wins over the sprite. The result points at what the image holds now, so it should
// not be kept past a change to either.
const Sprite* Image::activeSprite() const {
    if (overrideSprite) return &*overrideSprite;
    return sprite ? &*sprite : nullptr;
}

glm::vec2 Image::nativeSize() const {
    const Sprite* s = activeSprite();
    if (!s || s->pixelsPerUnit <= 0) return glm::vec2(0.0F);
    // Art 200 pixels wide at twice the reference density measures 100 units.
    return s->pixelSize * (kReferencePixelsPerUnit / s->pixelsPerUnit);
}

void Image::setNativeSize() {
    if (!activeSprite()) return;
    auto* rt = object().get<RectTransform>();
    if (!rt) return;
    // Brings the anchors together first, so that the size delta is the whole size and not an
    // addition to a stretched span.
    rt->setAnchorMax(rt->anchorMin());
    rt->setSizeDelta(nativeSize());
}

void Image::draw(UIPainter& painter) const {
    const draw::Rect& rect = painter.node().rect;
    const Sprite* s = activeSprite();
    // Both pixel sizes must be above zero, because the aspect ratio and coverArt() divide by them.
    const bool art = s && !s->art.empty() && s->pixelSize.x > 0 && s->pixelSize.y > 0;
    switch (type) {
    case ImageType::Sliced:
        if (art && !s->border.empty()) return drawSliced(painter, *s, rect);
        break;
    case ImageType::Tiled:
        if (art) return drawTiled(painter, *s, rect);
        break;
    case ImageType::Filled:
        // Missing art is passed on as null, so a bar of plain colour can be filled as well.
        return drawFilled(painter, art ? s : nullptr, rect);
    case ImageType::Simple:
        break;
    }
    drawSimple(painter, art ? s : nullptr, rect);
}

namespace {

// Art rasterised to cover `rect` (object units) with the sprite's proportions.
draw::TexturePtr coverArt(UIPainter& painter, const Sprite& s, const draw::Rect& rect) {
    // The larger ratio covers both axes: a 100 x 50 sprite over 200 x 200 gives k = 4, so 400 x
    // 200 before rasterScale().
    const float k = std::max(rect.width / s.pixelSize.x, rect.height / s.pixelSize.y);
    return painter.art(s.art, s.pixelSize * k * painter.rasterScale());
}

} // namespace

void Image::drawSimple(UIPainter& painter, const Sprite* s, const draw::Rect& rect) const {
    if (!s) return painter.quad(nullptr, rect, std::nullopt, drawnColor());
    const draw::Rect r = preserveAspect ? fitAspect(rect, s->pixelSize.x / s->pixelSize.y) : rect;
    if (const auto texture = coverArt(painter, *s, r))
        painter.quad(texture.get(), r, std::nullopt, drawnColor());
}

void Image::drawSliced(UIPainter& painter, const Sprite& s, const draw::Rect& rect) const {
    const glm::vec2 native = nativeSize();
    const auto texture = painter.art(s.art, native * painter.rasterScale());
    if (!texture) return;
    // The same cut as the world's, with the sprite measured in canvas units.
    Sprite inCanvas = s;
    inCanvas.pixelsPerUnit = s.pixelsPerUnit / kReferencePixelsPerUnit;
    const Color c = drawnColor();
    for (const Quad& part : nineSlice(texture->size(), inCanvas, localRect(rect)))
        painter.quad(texture.get(), part, c);
}

void Image::drawTiled(UIPainter& painter, const Sprite& s, const draw::Rect& rect) const {
    const glm::vec2 tile = nativeSize();
    // The tile size is tested first because the count divides by it. Tiles cut at the edge count
    // whole: 250 x 100 with 100 x 100 tiles makes 3 x 1.
    if (tile.x <= 0 || tile.y <= 0 ||
        std::ceil(rect.width / tile.x) * std::ceil(rect.height / tile.y) > kMaxTiles)
        return;
    const auto texture = painter.art(s.art, tile * painter.rasterScale());
    if (!texture) return;
    const Color c = drawnColor();
    for (const Quad& part : tiles(texture->size(), tile, localRect(rect)))
        painter.quad(texture.get(), part, c);
}

void Image::drawFilled(UIPainter& painter, const Sprite* s, const draw::Rect& rect) const {
    const draw::Rect r = s && preserveAspect ? fitAspect(rect, s->pixelSize.x / s->pixelSize.y) : rect;
    const float f = fillAmount_;
    if (f <= 0) return;
    const draw::TexturePtr texture = s ? coverArt(painter, *s, r) : nullptr;
    // A sprite whose texture is not available draws nothing; going on with null would paint a
    // plain block in its place.
    if (s && !texture) return;
    const Color c = drawnColor();
    const draw::Texture* t = texture.get();
    // Linear fills are a part of the rectangle and of the picture.
    const auto part = [&](float u0, float v0, float u1, float v1) {
        const draw::Rect to{r.x + u0 * r.width, r.y + v0 * r.height, (u1 - u0) * r.width,
                            (v1 - v0) * r.height};
        // v runs up in the rectangle but down in the picture, hence 1 - v: the bottom quarter, v 0
        // to 0.25, reads the picture from 0.75 to 1 below its top.
        painter.quad(t, to, t ? std::optional(sourceOf(*t, u0, 1 - v1, u1, 1 - v0)) : std::nullopt, c);
    };
    if (fillMethod == FillMethod::Horizontal) {
        // Origin 1 fills from the right, any other from the left: at f = 0.25 the parts are u 0.75
        // to 1 and u 0 to 0.25.
        return fillOrigin == 1 ? part(1 - f, 0, 1, 1) : part(0, 0, f, 1);
    }
    if (fillMethod == FillMethod::Vertical) {
        return fillOrigin == 1 ? part(0, 1 - f, 1, 1) : part(0, 0, 1, f);
    }
    for (const auto& poly : radialFill(fillMethod, fillOrigin, fillClockwise, f)) {
        std::vector<glm::vec2> local;
        std::vector<glm::vec2> uv;
        for (const glm::vec2 p : poly) {
            // Stretching bends the angles when the rectangle is not square, but corners still land
            // on corners, so a Radial90 fill at one half ends on the rectangle's own diagonal.
            local.emplace_back(r.x + p.x * r.width, r.y + p.y * r.height);
            uv.emplace_back(p.x, 1 - p.y);
        }
        painter.polygon(t, local, uv, c);
    }
}

} // namespace kerb::engine
