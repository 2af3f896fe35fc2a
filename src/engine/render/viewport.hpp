// How the world's view fits a screen of any shape. The camera keeps a view
// rectangle whole (13.5 x 24 world units by default); the screen's frame grows
// that view in its longer direction, so a taller screen sees more road above
// and below and a wider one more scenery at the sides. Beyond the narrowest and
// widest shapes allowed the frame stops growing and bars fill the rest of the
// screen. Screen positions are pixels with the origin at the top left, y down;
// world positions are units with y up.
#pragma once

#include "engine/draw/geometry.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace kerb::engine {

// The range of frame shapes (width / height) that are filled edge to edge.
struct AspectRange {
    float narrowest = 9.0F / 21.0F;
    float widest = 3.0F / 4.0F;
    friend bool operator==(const AspectRange&, const AspectRange&) = default;
};

// An interface laid out on a reference size, scaled to cover the same frame as
// the world: the reference rectangle spans the camera's whole view, and the
// canvas grows with the view. Canvas positions have their origin at the
// frame's centre, y up, in reference units.
struct CanvasFit {
    float scale = 0;      // pixels per reference unit
    glm::vec2 size{0.0F}; // the canvas in reference units
    glm::vec2 pixelCentre{0.0F};

    [[nodiscard]] glm::vec2 toPixel(glm::vec2 canvas) const {
        return pixelCentre + glm::vec2(canvas.x, -canvas.y) * scale;
    }
    [[nodiscard]] glm::vec2 fromPixel(glm::vec2 pixel) const {
        if (scale <= 0) return glm::vec2(0.0F);
        const glm::vec2 d = (pixel - pixelCentre) / scale;
        return {d.x, -d.y};
    }
};

class Viewport {
  public:
    // An empty viewport: every pixel maps to the view's centre.
    Viewport() = default;

    // Fits a view that keeps `wholeView` (world units, centred on `centre`)
    // visible to a screen of `screen` pixels.
    [[nodiscard]] static Viewport fit(draw::Size screen, glm::vec2 wholeView,
                                      glm::vec2 centre = glm::vec2(0.0F), AspectRange range = {});

    [[nodiscard]] draw::Size screen() const { return screen_; }
    // The pixels the world is drawn in.
    [[nodiscard]] const draw::PixelRect& frame() const { return frame_; }
    // The screen outside the frame (none, or two bars).
    [[nodiscard]] std::vector<draw::PixelRect> bars() const;

    // The world rectangle the frame shows.
    [[nodiscard]] glm::vec2 viewSize() const { return viewSize_; }
    [[nodiscard]] glm::vec2 viewCentre() const { return centre_; }
    [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }

    [[nodiscard]] glm::vec2 worldToPixel(glm::vec2 world) const;
    [[nodiscard]] glm::vec2 pixelToWorld(glm::vec2 pixel) const;
    // 0 to 1 across the frame, (0, 0) at its lower left.
    [[nodiscard]] glm::vec2 worldToViewport(glm::vec2 world) const;

    // The interface canvas for a layout made on `reference` (such as 1080 x 1920)
    // for the whole view.
    [[nodiscard]] CanvasFit canvas(glm::vec2 reference) const;

  private:
    [[nodiscard]] glm::vec2 frameCentre() const;

    draw::Size screen_;
    draw::PixelRect frame_;
    glm::vec2 wholeView_{0.0F};
    glm::vec2 viewSize_{0.0F};
    glm::vec2 centre_{0.0F};
    float pixelsPerUnit_ = 0;
};

} // namespace kerb::engine
