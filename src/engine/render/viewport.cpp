/*
 * Fits a view rectangle to a screen in two steps: first a frame whose shape lies within the aspect
 * range, then one scale for both axes that keeps the whole view inside it. The conversions, the
 * bars and the canvas all read the values that fit() stored.
 */
#include "engine/render/viewport.hpp"

#include <algorithm>
#include <cmath>

namespace kerb::engine {

Viewport Viewport::fit(draw::Size screen, glm::vec2 wholeView, glm::vec2 centre, AspectRange range) {
    Viewport v;
    v.screen_ = screen;
    v.centre_ = centre;
    v.wholeView_ = wholeView;
    // Returning here leaves the frame, view size and scale at their defaults and avoids dividing
    // by zero below.
    if (screen.width <= 0 || screen.height <= 0 || wholeView.x <= 0 || wholeView.y <= 0) return v;

    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    draw::PixelRect frame{0, 0, screen.width, screen.height};
    if (aspect > range.widest) {
        frame.width =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.height) * range.widest)));
        // Halving in whole pixels rounds down, so an odd leftover pixel goes to the right bar,
        // whose width bars() takes from the remainder.
        frame.x = (screen.width - frame.width) / 2;
    } else if (aspect < range.narrowest) {
        frame.height =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(screen.width) / range.narrowest)));
        frame.y = (screen.height - frame.height) / 2;
    }
    v.frame_ = frame;

    // The smallest rectangle of the frame's shape that holds the whole view.
    const float frameAspect = static_cast<float>(frame.width) / static_cast<float>(frame.height);
    // A 13.5 x 24 view (0.5625) in a 1200 x 1600 frame (0.75) widens to 18 x 24; in a 1080 x 2160
    // frame (0.5) it grows taller instead, to 13.5 x 27, at 80 pixels per unit.
    if (wholeView.x / wholeView.y < frameAspect)
        v.viewSize_ = {wholeView.y * frameAspect, wholeView.y};
    else
        v.viewSize_ = {wholeView.x, wholeView.x / frameAspect};
    v.pixelsPerUnit_ = static_cast<float>(frame.height) / v.viewSize_.y;
    return v;
}

std::vector<draw::PixelRect> Viewport::bars() const {
    std::vector<draw::PixelRect> out;
    const draw::PixelRect& f = frame_;
    if (f.empty()) return out;
    const auto add = [&out](draw::PixelRect r) {
        if (!r.empty()) out.push_back(r);
    };
    // The side bars take the full screen height and the other two just the frame's width, so bars
    // never overlap.
    add({0, 0, f.x, screen_.height});
    add({f.x + f.width, 0, screen_.width - f.x - f.width, screen_.height});
    add({f.x, 0, f.width, f.y});
    add({f.x, f.y + f.height, f.width, screen_.height - f.y - f.height});
    return out;
}

glm::vec2 Viewport::frameCentre() const {
    return {static_cast<float>(frame_.x) + static_cast<float>(frame_.width) * 0.5F,
            static_cast<float>(frame_.y) + static_cast<float>(frame_.height) * 0.5F};
}

glm::vec2 Viewport::worldToPixel(glm::vec2 world) const {
    const glm::vec2 d = (world - centre_) * pixelsPerUnit_;
    // Negated because world y runs up and pixel y runs down; pixelToWorld undoes the same flip.
    return frameCentre() + glm::vec2(d.x, -d.y);
}

glm::vec2 Viewport::pixelToWorld(glm::vec2 pixel) const {
    if (pixelsPerUnit_ <= 0) return centre_;
    const glm::vec2 d = (pixel - frameCentre()) / pixelsPerUnit_;
    return centre_ + glm::vec2(d.x, -d.y);
}

glm::vec2 Viewport::worldToViewport(glm::vec2 world) const {
    if (viewSize_.x <= 0 || viewSize_.y <= 0) return glm::vec2(0.5F);
    // Not clamped: points outside the visible area give values below 0 or above 1.
    return (world - centre_) / viewSize_ + glm::vec2(0.5F);
}

CanvasFit Viewport::canvas(glm::vec2 reference) const {
    CanvasFit c;
    c.pixelCentre = frameCentre();
    if (reference.x <= 0 || reference.y <= 0 || pixelsPerUnit_ <= 0) return c;
    // Scaled from the whole view, not the larger visible area, so the reference layout fits inside
    // the frame. At 80 pixels per unit, a 1080 x 1920 reference over 13.5 x 24 gives scale 1, and
    // a 1080 x 2160 frame then gives a canvas of that same size.
    c.scale = pixelsPerUnit_ * std::min(wholeView_.x / reference.x, wholeView_.y / reference.y);
    c.size = glm::vec2(static_cast<float>(frame_.width), static_cast<float>(frame_.height)) / c.scale;
    return c;
}

} // namespace kerb::engine
