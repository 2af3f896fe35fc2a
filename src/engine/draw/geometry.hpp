// The small value types of drawing: sizes, points and rectangles in pixels.
// Whole pixels name texture areas and clips; fractional ones place drawings.
#pragma once

#include <algorithm>

namespace kerb::engine::draw {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Point {
    float x = 0;
    float y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle of whole pixels, origin top left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] PixelRect intersect(const PixelRect& o) const {
        const int left = std::max(x, o.x);
        const int top = std::max(y, o.y);
        const int right = std::min(x + width, o.x + o.width);
        const int bottom = std::min(y + height, o.y + o.height);
        return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// A rectangle placed with sub-pixel precision.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace kerb::engine::draw
