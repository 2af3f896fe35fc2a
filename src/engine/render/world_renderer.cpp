/*
 * Paints one frame of the world: clears the screen to the bar colour, fills the camera's frame
 * with the background, then sorts the enabled drawables and draws them clipped to that frame. The
 * constructor hooks draw() to the Draw phase. A Placement made from each drawable's transform and
 * the view carries it to drawSprite or drawText, which turn it into textured rectangles with
 * pictures from the art and text caches. Sizes move between world units, screen pixels and the
 * layout pixels of the reference size. A sprite whose picture is not ready is skipped; a text
 * falls back on the last picture it showed.
 */
#include "engine/render/world_renderer.hpp"

#include "engine/draw/image.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/placement.hpp"
#include "engine/render/slicing.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"

#include <algorithm>
#include <cmath>

namespace kerb::engine {

namespace {

// The largest side asked of the art cache; a picture shown larger is stretched.
constexpr float maxRasterSide = 4096;
// Finer repeats than this are drawn as one stretched picture.
constexpr float minTilePixels = 2;
// Past this many repeats a tiled sprite is drawn as one stretched picture: 64 x 64 repeats still
// tile, 65 x 64 do not.
constexpr float maxTiles = 4096;

LocalRect rectOf(const Bounds& b) {
    return {b.center.x - b.extents.x, b.center.y - b.extents.y, b.center.x + b.extents.x,
            b.center.y + b.extents.y};
}

// Texts are rasterised at scales a twelfth of an octave apart, rounded up and
// drawn a little smaller, so that a text being scaled does not rasterise anew
// every frame.
float rasterScale(float scale) {
    // A scale of 1.01 is 0.17 steps above 1 and rounds up to 2^(1/12), about 1.06. The small
    // subtraction keeps a scale that sits on a step, give or take float error, from being pushed
    // to the next one.
    return std::exp2(std::ceil(std::log2(scale) * 12.0F - 1e-3F) / 12.0F);
}

draw::DrawOptions lookOf(Color c) {
    draw::DrawOptions look;
    // The colour's alpha travels in look.alpha alone; the tint is made opaque so that it is not
    // carried twice.
    look.tint = c.withAlpha(1).toDraw();
    look.alpha = std::clamp(c.a, 0.0F, 1.0F);
    return look;
}

int rounded(float v) {
    return static_cast<int>(std::lround(v));
}

} // namespace

WorldRenderer::WorldRenderer(World& world, draw::Renderer& renderer, draw::ArtCache& art,
                             draw::TextCache& text, WorldRendererOptions options)
    : world_(world), renderer_(renderer), rendererAlive_(renderer.watch()), art_(art), text_(text),
      options_(options) {
    // The watch lets the callback outlive this object: once life_ has ended, the phase calls it
    // and nothing happens.
    world_.onPhase(
        Phase::Draw,
        [this, alive = life_.watch()] {
            if (alive) draw();
        },
        drawOrder);
}

// Made on first use and kept. A refusal is not remembered, so the next call tries again; callers
// must handle null.
const draw::Texture* WorldRenderer::white() {
    if (!white_) {
        // Not a single pixel: SDL's software renderer, cutting a stretched
        // texture at a clip edge, cuts the source in whole texels, and a sliver
        // of a one-texel source would vanish.
        constexpr int side = 64;
        draw::Image square(side, side);
        for (int y = 0; y < side; ++y)
            std::fill_n(square.row(y), side, 0xFFFFFFFFU);
        square.markDirty();
        white_ = draw::Texture::fromImage(renderer_, square);
    }
    return white_ ? &*white_ : nullptr;
}

void WorldRenderer::fill(const draw::PixelRect& area, draw::Color color) {
    const draw::Texture* solid = white();
    if (area.empty() || solid == nullptr) return;
    draw::DrawOptions look;
    // The colour's own alpha is ignored: a fill is opaque.
    look.tint = color.withAlpha(255);
    renderer_.draw(*solid,
                   {static_cast<float>(area.x), static_cast<float>(area.y), static_cast<float>(area.width),
                    static_cast<float>(area.height)},
                   look);
}

void WorldRenderer::draw() {
    stats_ = {};
    // The renderer is held by reference and may be gone before this object, so this must come
    // before any use of it. The early returns in this method leave the stats at zero.
    if (!rendererAlive_) return;
    const int callsBefore = renderer_.drawCalls();
    Camera* camera = Camera::main(world_);
    if (camera == nullptr) {
        renderer_.clear({0, 0, 0, 255});
        return;
    }
    // Set before the viewport is asked for, so that a resized window is fitted in the same frame.
    camera->setScreenSize(renderer_.outputSize());
    const Viewport view = camera->viewport();
    // Clears the whole screen; the fill below then covers the frame, and what is left showing is
    // the bars.
    renderer_.clear(camera->barColor.toDraw());
    if (view.frame().empty()) return;
    fill(view.frame(), camera->backgroundColor.toDraw());

    std::vector<Drawable*> drawables = world_.findAll<Drawable>();
    std::erase_if(drawables, [](const Drawable* d) { return !d->isActiveAndEnabled(); });
    // Stable: what ties keeps the order it was made in.
    std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable* a, const Drawable* b) {
        // Lower values are drawn first, so higher ones end up on top. Order matters only within a
        // layer, and nearness only within the same order.
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sortingNearness < b->sortingNearness;
    });

    const glm::vec2 reference = options_.layoutReference;
    const glm::vec2 whole = camera->wholeView();
    // Layout pixels per world unit. A 1080 x 1920 reference over a 13.5 x 24 view gives 80 both
    // ways; when the shapes differ the larger ratio wins.
    const float layoutPerUnit = std::max(reference.x / whole.x, reference.y / whole.y);

    // Keeps whatever hangs over the frame's edge off the bars. It must be matched by the popClip
    // after the loop.
    renderer_.pushClip(view.frame());
    for (const Drawable* d : drawables) {
        const Placement at = Placement::of(d->transform(), view);
        // A drawable that is neither a sprite nor a text is passed over without being drawn or
        // counted.
        if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(d))
            drawSprite(*sprite, at);
        else if (const auto* text = dynamic_cast<const TextRenderer*>(d))
            drawText(*text, at, layoutPerUnit);
    }
    renderer_.popClip();
    stats_.drawCalls = renderer_.drawCalls() - callsBefore;
}

draw::TexturePtr WorldRenderer::art(const std::string& id, glm::vec2 nativePixels, glm::vec2 shownPixels) {
    // Rasterised in the art's own proportions and stretched to what is shown,
    // at the resolution of the more magnified side.
    glm::vec2 size = shownPixels;
    // Native 100 x 50 shown at 300 x 100 is magnified 3 and 2 times, so 300 x 150 is rasterised
    // and squeezed in height when drawn.
    if (nativePixels.x > 0 && nativePixels.y > 0)
        size = nativePixels * std::max(shownPixels.x / nativePixels.x, shownPixels.y / nativePixels.y);
    // Both sides shrink together to keep the proportions: 8192 x 2048 becomes 4096 x 1024.
    if (const float longest = std::max(size.x, size.y); longest > maxRasterSide)
        size *= maxRasterSide / longest;
    // At least one pixel a side, since a very thin picture could round to zero.
    const draw::Size pixels{std::max(1, rounded(size.x)), std::max(1, rounded(size.y))};
    return options_.waitForArt ? art_.get(id, pixels) : art_.request(id, pixels);
}

void WorldRenderer::drawSprite(const SpriteRenderer& renderer, const Placement& at) {
    if (!renderer.sprite) return;
    const Sprite& sprite = *renderer.sprite;
    const LocalRect rect = rectOf(renderer.localBounds());
    // Tested against the whole screen, not the frame; the clip deals with what lies over the bars.
    if (rect.width() <= 0 || rect.height() <= 0 || !at.touches(rect, renderer_.outputSize())) return;
    const draw::DrawOptions look = lookOf(renderer.color);
    const auto put = [&](const draw::Texture& texture, const Quad& quad) {
        at.draw(renderer_, texture, quad, renderer.flipX, renderer.flipY, look);
    };
    const glm::vec2 tile = sprite.worldSize();
    // The size on screen of the sprite at its natural size, which is one repeat when tiled. The
    // tiling test below checks it before dividing by tile, so a zero-sized tile never becomes a
    // divisor.
    const glm::vec2 tilePixels = tile * at.pixelsPerUnit;
    const glm::vec2 shown = at.pixelSize(rect);
    // Shrunk out of sight (a scale at or near 0): nothing to rasterise.
    if (shown.x < 0.5F || shown.y < 0.5F) return;

    // A sprite without art is a solid rectangle in the renderer's colour.
    if (sprite.art.empty()) {
        const draw::Texture* solid = white();
        if (solid == nullptr) return;
        put(*solid, {rect, std::nullopt});
    } else if (renderer.drawMode == SpriteDrawMode::Sliced && !sprite.border.empty() &&
               sprite.pixelsPerUnit > 0) {
        // Rasterised for the sprite's natural size rather than the stretched rectangle; nineSlice
        // then cuts this one texture into the pieces.
        const draw::TexturePtr texture = art(sprite.art, sprite.pixelSize, tilePixels);
        if (!texture) return;
        for (const Quad& quad : nineSlice(texture->size(), sprite, rect))
            put(*texture, quad);
    } else if (renderer.drawMode == SpriteDrawMode::Tiled && tilePixels.x >= minTilePixels &&
               tilePixels.y >= minTilePixels &&
               std::ceil(rect.width() / tile.x) * std::ceil(rect.height() / tile.y) <= maxTiles) {
        const draw::TexturePtr texture = art(sprite.art, sprite.pixelSize, tilePixels);
        if (!texture) return;
        for (const Quad& quad : tiles(texture->size(), tile, rect))
            put(*texture, quad);
    } else {
        // Also the way out for sliced sprites without a border and for tiles too fine or too many.
        const draw::TexturePtr texture = art(sprite.art, sprite.pixelSize, shown);
        if (!texture) return;
        put(*texture, {rect, std::nullopt});
    }
    ++stats_.sprites;
}

void WorldRenderer::drawText(const TextRenderer& text, const Placement& at, float layoutPerUnit) {
    // Screen pixels per layout pixel: at 60 pixels per unit and 80 layout pixels per unit, 0.75.
    const float shownScale = std::max(at.pixelsPerUnit.x, at.pixelsPerUnit.y) / layoutPerUnit;
    // An emptied text forgets its last picture, so old words cannot stand in when it is next given
    // some.
    if (text.text.empty()) text.shown_ = {};
    if (text.text.empty() || text.fontSize <= 0 || shownScale <= 0) return;
    const float scale = rasterScale(shownScale);

    draw::TextStyle style;
    style.size = text.fontSize * layoutPerUnit;
    // The fill is rasterised opaque and the text's alpha applied when drawing, so a fade leaves
    // the style unchanged.
    style.fill = text.color.withAlpha(1).toDraw();
    style.outlineWidth = text.outlineWidth * layoutPerUnit;
    style.outline = text.outlineColor.toDraw();
    style.align = text.align;
    style.wrap = false;
    draw::TextImage image =
        options_.waitForArt ? text_.get(text.text, style, scale) : text_.request(text.text, style, scale);
    if (image.texture)
        text.shown_ = image;
    else
        image = text.shown_;
    if (!image.texture || image.scale <= 0) return;

    // The picture in layout pixels, placed so the aligned point of the text's box sits on the origin.
    const glm::vec2 picture =
        glm::vec2(static_cast<float>(image.texture->width()), static_cast<float>(image.texture->height())) /
        image.scale;
    const draw::Rect& box = image.box;
    const float anchorX = text.align == draw::Align::Left    ? box.x
                          : text.align == draw::Align::Right ? box.x + box.width
                                                             : box.x + box.width * 0.5F;
    const float anchorY = text.verticalAlign == VerticalAlign::Top      ? box.y
                          : text.verticalAlign == VerticalAlign::Bottom ? box.y + box.height
                                                                        : box.y + box.height * 0.5F;
    // Turns the picture's y-down layout pixels into y-up world units around the origin. With 80
    // layout pixels per unit, a 200 x 100 picture whose box fills it and is centred both ways has
    // its anchor at (100, 50) and spans -1.25 to 1.25 across and -0.625 to 0.625 up.
    const LocalRect rect{-anchorX / layoutPerUnit, (anchorY - picture.y) / layoutPerUnit,
                         (picture.x - anchorX) / layoutPerUnit, anchorY / layoutPerUnit};
    if (!at.touches(rect, renderer_.outputSize())) return;
    at.draw(renderer_, *image.texture, {rect, std::nullopt}, false, false,
            lookOf(Color{}.withAlpha(text.color.a)));
    ++stats_.texts;
}

} // namespace kerb::engine
