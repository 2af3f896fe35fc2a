// A sprite: a named picture with a size, a pivot and, for pictures that
// stretch, the borders of a nine-slice. The picture is vector art, rasterised
// by the draw module's art cache at whatever pixel size it is shown, so the
// sprite records the art's native size (its design pixels) and how many of
// those make one world unit. World parts and interface images share it.
#pragma once

#include "engine/render/bounds.hpp"

#include <glm/glm.hpp>
#include <string>
#include <string_view>

namespace kerb::engine {

// Distances from each edge, in the art's native pixels, that a sliced picture
// keeps unstretched.
struct SliceBorder {
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;

    [[nodiscard]] bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
    friend bool operator==(const SliceBorder&, const SliceBorder&) = default;
};

struct Sprite {
    // The name a placeholder picture goes by; code that swaps sprites ignores it.
    static constexpr std::string_view whiteSquareName = "white-square";

    std::string name;
    // The art cache's id: an SVG file under the art folder, or the name under
    // which generated SVG text was registered. Empty: a solid rectangle.
    std::string art;
    // The art's native size in its own pixels.
    glm::vec2 pixelSize{100.0F, 100.0F};
    float pixelsPerUnit = 100;
    // Where the object's origin sits on the picture: (0, 0) bottom left, (1, 1) top right.
    glm::vec2 pivot{0.5F, 0.5F};
    SliceBorder border;

    // A plain white square of one world unit, drawn as a solid rectangle.
    [[nodiscard]] static Sprite whiteSquare() {
        Sprite s;
        s.name = std::string(whiteSquareName);
        return s;
    }

    [[nodiscard]] bool isWhiteSquare() const { return name == whiteSquareName; }

    // The size in world units at scale 1.
    [[nodiscard]] glm::vec2 worldSize() const {
        return pixelsPerUnit > 0 ? pixelSize / pixelsPerUnit : glm::vec2(0.0F);
    }

    // The picture's extent in the object's local units, placed by the pivot.
    [[nodiscard]] Bounds bounds() const { return pivotedRect(worldSize(), pivot); }

    friend bool operator==(const Sprite&, const Sprite&) = default;
};

} // namespace kerb::engine
