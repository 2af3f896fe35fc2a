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

// A rectangle, origin top left: of whole pixels (`PixelRect`) or placed with sub-pixel precision (`Rect`).
template <class T> struct BasicRect {
    T x = 0;
    T y = 0;
    T width = 0;
    T height = 0;

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] BasicRect intersect(const BasicRect& o) const {
        const T left = std::max(x, o.x);
        const T top = std::max(y, o.y);
        const T right = std::min(x + width, o.x + o.width);
        const T bottom = std::min(y + height, o.y + o.height);
        return {left, top, std::max(T{0}, right - left), std::max(T{0}, bottom - top)};
    }
    friend bool operator==(const BasicRect&, const BasicRect&) = default;
};

using PixelRect = BasicRect<int>;
using Rect = BasicRect<float>;

} // namespace kerb::engine::draw
