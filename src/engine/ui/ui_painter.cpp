/*
 * Carries shapes from an object's own units to screen pixels and draws them. setNode has to run
 * before anything is drawn for an object: it keeps a pointer to the node, which must stay alive
 * meanwhile, and derives the placement and scales that later calls use. Art and text come from
 * caches, made at once or merely requested depending on waitForArt. Quads and polygons multiply
 * their colour's alpha by the node's.
 */
#include "engine/ui/ui_painter.hpp"

#include "engine/draw/art_cache.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kerb::engine {

namespace {

// Scales in steps of about 9 %, exact at 1.
float stepped(float scale) {
    if (scale <= 0) return 0;
    // Rounds the base-2 logarithm to eighths: 1.04 is 0.45 of a step and becomes 1, while 1.05 is
    // 0.56 of a step and becomes about 1.09.
    return std::exp2(std::round(std::log2(scale) * 8.0F) / 8.0F);
}

} // namespace

UIPainter::UIPainter(draw::Renderer& renderer, draw::ArtCache& art, draw::TextCache& text)
    : renderer_(renderer), art_(art), text_(text) {}

void UIPainter::setNode(const CanvasNode& node, const CanvasFit& fit) {
    node_ = &node;
    // The object's axes on the canvas; the canvas is y up, the screen y down.
    const glm::vec2 ex(node.toCanvas[0]);
    const glm::vec2 ey(node.toCanvas[1]);
    placement_.origin = fit.toPixel(glm::vec2(node.toCanvas[3]));
    placement_.pixelsPerUnit = glm::vec2(glm::length(ex), glm::length(ey)) * fit.scale;
    // A turn that is anticlockwise with y up needs the opposite sign with y down. An x axis of
    // zero length has no direction, so it counts as unturned.
    placement_.angle = ex == glm::vec2(0.0F) ? 0.0F : -glm::degrees(std::atan2(ex.y, ex.x));
    // A negative cross product means the axes have swapped their handedness, as when one of them
    // is flipped.
    placement_.mirrored = ex.x * ey.y - ex.y * ey.x < 0;
    // The root of the area scale gives one factor for uneven scaling: 2 by 0.5 gives 1.
    const float own = std::sqrt(std::abs(ex.x * ey.y - ex.y * ey.x));
    pixelsPerUnit_ = fit.scale * own;
    rasterScale_ = fit.scale * stepped(own);
}

draw::TexturePtr UIPainter::art(std::string_view id, glm::vec2 pixels) {
    // Rounds up and asks for at least one pixel a side, so 0.2 by 30.1 becomes 1 by 31.
    const draw::Size size{std::max(1, static_cast<int>(std::ceil(pixels.x))),
                          std::max(1, static_cast<int>(std::ceil(pixels.y)))};
    if (size.width > 8192 || size.height > 8192) return nullptr;
    return waitForArt ? art_.get(id, size) : art_.request(id, size);
}

draw::TextImage UIPainter::text(std::string_view text, const draw::TextStyle& style) {
    return waitForArt ? text_.get(text, style, rasterScale_) : text_.request(text, style, rasterScale_);
}

draw::TextImage UIPainter::textNow(std::string_view text, const draw::TextStyle& style) {
    return text_.get(text, style, rasterScale_);
}

const draw::Texture& UIPainter::white() {
    if (!white_) {
        draw::Image image(1, 1);
        image.row(0)[0] = 0xFFFFFFFFU;
        image.markDirty();
        if (auto t = draw::Texture::fromImage(renderer_, image))
            white_ = std::make_shared<const draw::Texture>(std::move(*t));
    }
    return *white_;
}

void UIPainter::quad(const draw::Texture* texture, const draw::Rect& local,
                     const std::optional<draw::PixelRect>& source, Color color) {
    quad(texture, Quad{{local.x, local.y, local.x + local.width, local.y + local.height}, source}, color);
}

void UIPainter::quad(const draw::Texture* texture, const Quad& part, Color color) {
    const float alpha = color.a * node_->alpha;
    if (alpha <= 0 || part.rect.width() <= 0 || part.rect.height() <= 0) return;
    draw::DrawOptions look;
    look.tint = color.withAlpha(1).toDraw();
    look.alpha = alpha;
    placement_.draw(renderer_, texture ? *texture : white(), part, false, false, look);
}

void UIPainter::polygon(const draw::Texture* texture, std::span<const glm::vec2> local,
                        std::span<const glm::vec2> uv, Color color) {
    const float alpha = std::clamp(color.a * node_->alpha, 0.0F, 1.0F);
    if (local.size() < 3 || uv.size() != local.size() || alpha <= 0) return;
    if (!texture) texture = &white();
    // Premultiplied pixels fade by scaling colour along with alpha.
    const float colourScale = texture->premultiplied() ? alpha : 1.0F;
    const draw::Color c =
        Color{color.r * colourScale, color.g * colourScale, color.b * colourScale, alpha}.toDraw();
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        const glm::vec2 p = placement_.toPixel(local[i]);
        vertices.push_back({{p.x, p.y}, {c.r, c.g, c.b, c.a}, {uv[i].x, uv[i].y}});
    }
    std::vector<int> indices;
    // A fan from corner 0, which is why the shape must be convex: five corners give the triangles
    // 0 1 2, 0 2 3 and 0 3 4.
    for (std::size_t i = 1; i + 1 < local.size(); ++i)
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    renderer_.drawGeometry(*texture, vertices, indices);
}

} // namespace kerb::engine
