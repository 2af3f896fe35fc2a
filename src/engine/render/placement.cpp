#include "engine/render/placement.hpp"

#include "engine/core/transform.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace kerb::engine {

Placement Placement::of(const Transform& transform, const Viewport& viewport) {
    const glm::mat4 m = transform.localToWorld();
    // The local axes as they appear in the view: an orthographic view looks
    // along z, so a turn about x or y foreshortens them, and a half turn mirrors.
    const glm::vec2 ex(m[0]);
    const glm::vec2 ey(m[1]);
    const float ppu = viewport.pixelsPerUnit();
    Placement p;
    p.origin = viewport.worldToPixel(glm::vec2(m[3]));
    p.pixelsPerUnit = glm::vec2(glm::length(ex), glm::length(ey)) * ppu;
    p.angle = ex == glm::vec2(0.0F) ? 0.0F : -glm::degrees(std::atan2(ex.y, ex.x));
    p.mirrored = ex.x * ey.y - ex.y * ey.x < 0;
    return p;
}

glm::vec2 Placement::toPixel(glm::vec2 local) const {
    // Screen y runs down; a mirrored transform is drawn as a vertical flip.
    const glm::vec2 d(local.x * pixelsPerUnit.x, (mirrored ? local.y : -local.y) * pixelsPerUnit.y);
    const float a = glm::radians(angle);
    const float c = std::cos(a);
    const float s = std::sin(a);
    return origin + glm::vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

bool Placement::touches(const LocalRect& rect, draw::Size screen) const {
    const std::array corners{toPixel({rect.left, rect.bottom}), toPixel({rect.right, rect.bottom}),
                             toPixel({rect.left, rect.top}), toPixel({rect.right, rect.top})};
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return hi.x >= 0 && hi.y >= 0 && lo.x <= static_cast<float>(screen.width) &&
           lo.y <= static_cast<float>(screen.height);
}

void Placement::draw(draw::Renderer& renderer, const draw::Texture& texture, const Quad& quad, bool flipX,
                     bool flipY, const draw::DrawOptions& look) const {
    LocalRect r = quad.rect;
    if (r.width() <= 0 || r.height() <= 0) return;
    const bool flipV = flipY != mirrored;
    if (flipX) r = {-r.right, r.bottom, -r.left, r.top};
    if (flipV) r = {r.left, -r.top, r.right, -r.bottom};
    float left = origin.x + r.left * pixelsPerUnit.x;
    float top = origin.y - r.top * pixelsPerUnit.y;
    float right = origin.x + r.right * pixelsPerUnit.x;
    float bottom = origin.y - r.bottom * pixelsPerUnit.y;
    if (std::fmod(angle, 360.0F) == 0) {
        // Upright pictures land on whole pixels: art rasterised at its shown size
        // stays sharp, and the parts of a sliced or tiled picture meet without seams.
        left = std::round(left);
        top = std::round(top);
        right = std::round(right);
        bottom = std::round(bottom);
    }
    draw::DrawOptions options = look;
    options.source = quad.source;
    options.angle = angle;
    options.pivot = draw::Point{origin.x - left, origin.y - top};
    options.flip = flipX ? (flipV ? draw::Flip::Both : draw::Flip::Horizontal)
                         : (flipV ? draw::Flip::Vertical : draw::Flip::None);
    renderer.draw(texture, {left, top, right - left, bottom - top}, options);
}

} // namespace kerb::engine
