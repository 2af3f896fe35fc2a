// A canvas: the root of an interface tree drawn on the screen over the world.
// It is laid out on a reference size (1080 x 1920) and scaled to the frame the
// camera's viewport gives, growing with the view on taller or wider screens, so
// anchored parts reach the frame's edges. Canvas units have their origin at the
// frame's centre, y up. Canvases draw in their sorting order, lowest first
// (ties: the one made first); a canvas inside another canvas's tree is part of
// that tree.
#pragma once

#include "engine/core/component.hpp"
#include "engine/render/viewport.hpp"

#include <glm/glm.hpp>

namespace kerb::engine {

class World;

class Canvas : public Component {
  public:
    int sortingOrder = 0;
    glm::vec2 referenceSize{1080.0F, 1920.0F};

    // Gives the object a rectangle transform when it has none.
    void awake() override;

    // The fit as last laid out (the interface refits every canvas before it
    // hits or draws).
    [[nodiscard]] const CanvasFit& fit() const { return fit_; }
    // Sizes the canvas's rectangle to the fit and keeps its transform plain,
    // so that world positions below it are canvas positions.
    void refit(const CanvasFit& fit);
    void refit();

    // No canvas above it.
    [[nodiscard]] bool isRoot() const;

    // The fit of a reference size on the main camera's viewport; without a
    // camera, on the camera's default view of a 1080 x 1920 screen.
    [[nodiscard]] static CanvasFit fitFor(const World& world, glm::vec2 reference);

  private:
    CanvasFit fit_;
};

} // namespace kerb::engine
