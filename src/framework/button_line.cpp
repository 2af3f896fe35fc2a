#include "framework/button_line.hpp"

#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Vandrel {

float LengthAlong(const kerb::engine::RectTransform& rect, LineDirection direction) {
    return direction == LineDirection::Down ? rect.sizeDelta().y : rect.sizeDelta().x;
}

float OffsetAlong(const kerb::engine::RectTransform& rect, LineDirection direction) {
    const glm::vec2 at = rect.anchoredPosition();
    switch (direction) {
    case LineDirection::Down: return -at.y;
    case LineDirection::Right: return at.x;
    case LineDirection::Left: return -at.x;
    }
    return 0;
}

void PlaceAlong(kerb::engine::RectTransform& rect, LineDirection direction, float offset) {
    if (OffsetAlong(rect, direction) == offset) return;
    const glm::vec2 at = rect.anchoredPosition();
    switch (direction) {
    case LineDirection::Down: rect.setAnchoredPosition({at.x, -offset}); break;
    case LineDirection::Right: rect.setAnchoredPosition({offset, at.y}); break;
    case LineDirection::Left: rect.setAnchoredPosition({-offset, at.y}); break;
    }
}

LineDirection ReadLineDirection(const kerb::engine::LayoutFields& fields, std::string_view key,
                                LineDirection fallback) {
    return fields.choice(key, fallback,
                         {{"down", LineDirection::Down}, {"right", LineDirection::Right}, {"left", LineDirection::Left}});
}

} // namespace Vandrel
