/*
 * Walks the laid-out canvases in the drawing phase and lets the graphics of each visible node draw
 * themselves through one shared painter. The painter is pointed at a node before that node's
 * graphics run. Clips are pushed and popped by scope, so a node's mask ends before the next node
 * starts, and the canvas's frame ends after its last node.
 */
#include "engine/ui/ui_renderer.hpp"

#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/graphic.hpp"

#include <cmath>

namespace kerb::engine {

namespace {

// The pixels a canvas-space rectangle covers, rounded outwards.
draw::PixelRect toPixels(const CanvasFit& fit, const draw::Rect& r) {
    // Canvas y runs up and pixel y runs down, so the rectangle's top left corner gives the
    // smallest pixel coordinates.
    const glm::vec2 a = fit.toPixel({r.x, r.y + r.height});
    const glm::vec2 b = fit.toPixel({r.x + r.width, r.y});
    const int x0 = static_cast<int>(std::floor(a.x));
    const int y0 = static_cast<int>(std::floor(a.y));
    return {x0, y0, static_cast<int>(std::ceil(b.x)) - x0, static_cast<int>(std::ceil(b.y)) - y0};
}

// Pushes a clip for its lifetime.
class ClipScope {
  public:
    ClipScope(draw::Renderer& renderer, const draw::PixelRect& area) : renderer_(renderer) {
        renderer_.pushClip(area);
    }
    // A copy would pop the same clip twice.
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;
    ~ClipScope() { renderer_.popClip(); }

  private:
    draw::Renderer& renderer_;
};

} // namespace

UIRenderer::UIRenderer(World& world, draw::Renderer& renderer, draw::ArtCache& art, draw::TextCache& text)
    : world_(world), renderer_(renderer), painter_(renderer, art, text) {
    world.onPhase(
        Phase::Draw, [this] { draw(); }, kUiDrawOrder);
}

void UIRenderer::draw() {
    for (const CanvasLayer& layer : layOutCanvases(world_)) {
        if (layer.fit.scale <= 0) continue;
        // Canvas space has its origin in the middle of the frame, so the rectangle starts at minus
        // half its size.
        const glm::vec2 half = layer.fit.size * 0.5F;
        const ClipScope frame(renderer_,
                              toPixels(layer.fit, {-half.x, -half.y, layer.fit.size.x, layer.fit.size.y}));
        for (const CanvasNode& node : layer.nodes) {
            if (node.alpha <= 0) continue;
            const auto graphics = node.graphics();
            if (graphics.empty()) continue;
            painter_.setNode(node, layer.fit);
            std::optional<ClipScope> mask;
            if (node.clip) mask.emplace(renderer_, toPixels(layer.fit, *node.clip));
            for (const Graphic* g : graphics)
                g->draw(painter_);
        }
    }
}

} // namespace kerb::engine
