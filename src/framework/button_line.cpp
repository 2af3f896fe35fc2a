/*
 * Measures and places rectangles along a line by one distance that grows away from the line's
 * start, whichever way the line runs. OffsetAlong and PlaceAlong hide the sign of each direction.
 * ShrinkLineToFit uses the same measure in its late update: it finds how far the shown parts reach
 * and scales its container down when that is beyond its length.
 */
#include "framework/button_line.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>

namespace Vandrel {

float LengthAlong(const kerb::engine::RectTransform& rect, LineDirection direction) {
    return direction == LineDirection::Down ? rect.sizeDelta().y : rect.sizeDelta().x;
}

float OffsetAlong(const kerb::engine::RectTransform& rect, LineDirection direction) {
    const glm::vec2 at = rect.anchoredPosition();
    switch (direction) {
    case LineDirection::Down:
        // Anchored y falls going down, so it is negated: y -120 is an offset of 120.
        return -at.y;
    case LineDirection::Right:
        return at.x;
    case LineDirection::Left:
        return -at.x;
    }
    return 0;
}

void PlaceAlong(kerb::engine::RectTransform& rect, LineDirection direction, float offset) {
    if (OffsetAlong(rect, direction) == offset) return;
    const glm::vec2 at = rect.anchoredPosition();
    switch (direction) {
    case LineDirection::Down:
        rect.setAnchoredPosition({at.x, -offset});
        break;
    case LineDirection::Right:
        rect.setAnchoredPosition({offset, at.y});
        break;
    case LineDirection::Left:
        rect.setAnchoredPosition({-offset, at.y});
        break;
    }
}

namespace {

// How far along the line from its container's start the shown parts below `o` reach: a part that draws
// counts with its length, a part that only groups others (the coin perks' icons) by what it holds.
float reach(const kerb::engine::Object& o, LineDirection direction) {
    float far = 0;
    for (const kerb::engine::Object* child : o.children()) {
        // A hidden part is skipped with all it holds, so the line is measured as if it were gone.
        if (!child->activeSelf()) continue;
        const auto* rect = child->get<kerb::engine::RectTransform>();
        if (!rect) continue;
        const float start = OffsetAlong(*rect, direction);
        const float own = child->get<kerb::engine::Graphic>() ? LengthAlong(*rect, direction) : 0.0F;
        // What a child holds is measured from the child's own start: one at 300 with length 80
        // whose parts reach 100 gives 400.
        far = std::max(far, start + std::max(own, reach(*child, direction)));
    }
    return far;
}

} // namespace

void ShrinkLineToFit::lateUpdate() {
    const auto* rect = object().get<kerb::engine::RectTransform>();
    if (!rect) return;
    const float room = LengthAlong(*rect, direction);
    const float far = reach(object(), direction);
    // A room of 400 and a reach of 500 give 0.8. The reach ignores scale, so the result does not
    // feed back into the next frame; far > 0 keeps an empty line from dividing by zero.
    const float scale = far > room && far > 0 ? room / far : 1.0F;
    glm::vec3& local = transform().localScale;
    if (local.x != scale || local.y != scale) local = glm::vec3(scale, scale, local.z);
}

LineDirection ReadLineDirection(const kerb::engine::LayoutFields& fields, std::string_view key,
                                LineDirection fallback) {
    return fields.choice(
        key, fallback,
        {{"down", LineDirection::Down}, {"right", LineDirection::Right}, {"left", LineDirection::Left}});
}

} // namespace Vandrel
