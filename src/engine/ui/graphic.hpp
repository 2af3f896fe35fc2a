// The base of everything the interface draws (images, raw images, texts). A
// graphic fills its object's rectangle in its colour, and when it is a
// raycast target the pointer can hit it: a hit graphic takes the tap, whether
// or not anything on it reacts. Graphics draw in hierarchy order: a parent
// before its children, earlier siblings before later ones.
#pragma once

#include "engine/core/component.hpp"
#include "engine/draw/geometry.hpp"
#include "engine/render/color.hpp"

#include <glm/glm.hpp>

namespace kerb::engine {

class UIPainter;

class Graphic : public Component {
  public:
    Color color;
    bool raycastTarget = true;
    // Multiplies the colour as drawn: the pressed and disabled looks of the
    // selectables, kept apart from the colour that code sets and reads.
    Color lookTint;

    virtual void draw(UIPainter& painter) const = 0;
    // Whether a point in the object's own units lies on the graphic.
    [[nodiscard]] virtual bool hits(glm::vec2 local, const draw::Rect& rect) const;

    // The colour as drawn: colour times the look's tint.
    [[nodiscard]] Color drawnColor() const;
};

} // namespace kerb::engine
