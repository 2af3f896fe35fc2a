// The rectangle of an interface object, placed in its parent's rectangle.
// Anchors (fractions of the parent's rectangle, min and max) say which part of
// the parent it follows; the pivot (a fraction of its own rectangle) is the
// point that sits at the anchored position and that it turns and scales about.
// Its size is `sizeDelta` plus the stretch between the anchors.
//
// The object's transform keeps its local position in step: x and y are the
// pivot's place in the parent's rectangle (whose origin is the parent's
// pivot), z is kept as it is. Code may move an interface object either way,
// and the anchored position follows when the parent's rectangle changes size.
// Units are those of the canvas: pixels of the 1080 x 1920 reference layout.
#pragma once

#include "engine/core/component.hpp"
#include "engine/draw/geometry.hpp"

#include <glm/glm.hpp>

namespace kerb::engine {

class Canvas;

class RectTransform : public Component {
  public:
    [[nodiscard]] glm::vec2 anchorMin() const { return anchorMin_; }
    [[nodiscard]] glm::vec2 anchorMax() const { return anchorMax_; }
    [[nodiscard]] glm::vec2 pivot() const { return pivot_; }
    [[nodiscard]] glm::vec2 sizeDelta() const { return sizeDelta_; }
    // Each keeps the anchored position.
    void setAnchorMin(glm::vec2 v);
    void setAnchorMax(glm::vec2 v);
    void setPivot(glm::vec2 v);
    void setSizeDelta(glm::vec2 v);

    [[nodiscard]] glm::vec2 anchoredPosition() const;
    void setAnchoredPosition(glm::vec2 p);
    // The anchored position with the transform's local z.
    [[nodiscard]] glm::vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(glm::vec3 p);

    // The lower left and upper right corners relative to their anchors.
    [[nodiscard]] glm::vec2 offsetMin() const;
    [[nodiscard]] glm::vec2 offsetMax() const;
    void setOffsetMin(glm::vec2 v);
    void setOffsetMax(glm::vec2 v);

    // In the object's own units, origin at the pivot, y up: x and y are the
    // lower left corner.
    [[nodiscard]] draw::Rect rect() const;
    [[nodiscard]] glm::vec2 size() const;

    // Brings the transform's local position in line with the parent's current
    // rectangle. The interface does this for every object before it lays out,
    // hits or draws; the getters and setters do it for this object.
    void sync() const;

  private:
    // The pivot's place in the parent's rectangle when the anchored position is zero.
    [[nodiscard]] glm::vec2 reference() const;
    [[nodiscard]] glm::vec2 parentSize() const;
    [[nodiscard]] glm::vec2 parentPivot() const;
    template <class F> void keepingPosition(F&& change);

    glm::vec2 anchorMin_{0.5F};
    glm::vec2 anchorMax_{0.5F};
    glm::vec2 pivot_{0.5F};
    glm::vec2 sizeDelta_{100.0F};
    mutable glm::vec2 synced_{0.0F}; // the reference the local position was last measured from
};

// An object's rectangle in its own units: its RectTransform's, or the canvas's
// for a canvas object; an empty one at its origin otherwise.
[[nodiscard]] draw::Rect rectOf(const Object& object);

} // namespace kerb::engine
