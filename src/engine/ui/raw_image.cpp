/*
 * Draws a picture as a single tinted quad, turning the uvRect fractions into a pixel rectangle of
 * the texture.
 */
#include "engine/ui/raw_image.hpp"

#include "engine/ui/ui_painter.hpp"

#include <cmath>

namespace kerb::engine {

void RawImage::draw(UIPainter& painter) const {
    const draw::Rect& rect = painter.node().rect;
    const draw::Rect& uv = uvRect;
    draw::TexturePtr t = texture;
    // Asks for the whole picture at a size where the crop alone fills the rectangle: 1080 wide
    // with uv.width 0.5 needs 2160, times the raster scale. The checks on uv avoid dividing by
    // zero.
    if (!t && !art.empty() && uv.width > 0 && uv.height > 0)
        t = painter.art(art,
                        glm::vec2(rect.width / uv.width, rect.height / uv.height) * painter.rasterScale());
    // Only a component with neither texture nor art becomes a plain coloured quad; art that yields
    // no texture draws nothing.
    if (!t) {
        if (art.empty() && !texture) painter.quad(nullptr, rect, std::nullopt, drawnColor());
        return;
    }
    const auto w = static_cast<float>(t->width());
    const auto h = static_cast<float>(t->height());
    // uvRect counts from the lower left; texture pixels from the top left.
    const draw::PixelRect source{static_cast<int>(std::lround(uv.x * w)),
                                 static_cast<int>(std::lround((1 - uv.y - uv.height) * h)),
                                 std::max(1, static_cast<int>(std::lround(uv.width * w))),
                                 std::max(1, static_cast<int>(std::lround(uv.height * h)))};
    painter.quad(t.get(), rect, source, drawnColor());
}

} // namespace kerb::engine
