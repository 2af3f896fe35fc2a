// The open buttons of the play screen stand in lines that close up whichever of them show: a line runs
// down from its container's top edge, or across from its left or right edge. A button of a line is
// anchored and pivoted at the corner its line starts from; only its place along the line is set here.
// A line's container may shrink what it holds to its own length when more buttons show than fit.
#pragma once

#include "engine/core/component.hpp"

#include <string_view>

namespace kerb::engine {
class LayoutFields;
class RectTransform;
} // namespace kerb::engine

namespace Vandrel {

enum class LineDirection { Down, Right, Left };

// The canvas pixels `rect` takes along a line.
[[nodiscard]] float LengthAlong(const kerb::engine::RectTransform& rect, LineDirection direction);
// How far from the line's start `rect` stands.
[[nodiscard]] float OffsetAlong(const kerb::engine::RectTransform& rect, LineDirection direction);
// Puts `rect` `offset` canvas pixels from the line's start, leaving its other coordinate alone.
void PlaceAlong(kerb::engine::RectTransform& rect, LineDirection direction, float offset);
// A layout's "down", "right" or "left" under `key`; `fallback` when it names none.
[[nodiscard]] LineDirection ReadLineDirection(const kerb::engine::LayoutFields& fields, std::string_view key,
                                              LineDirection fallback);

// On a line's container: while the shown buttons reach past the container's length, the container is
// scaled down about its pivot until they fit; otherwise it stands at full size.
class ShrinkLineToFit : public kerb::engine::Component {
  public:
    LineDirection direction = LineDirection::Left;

    void lateUpdate() override;
};

} // namespace Vandrel
