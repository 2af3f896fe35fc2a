// The camera: an orthographic view looking down the z axis at the plane of
// play, centred on its object's position (its turn plays no part), y up. It keeps a view rectangle
// whole on any screen (see Viewport) and maps between screen pixels and world
// units, for drawing, for taps and for the interface. It learns the screen's
// size from whoever owns the screen: the world renderer each frame, or a
// driver that runs without drawing.
#pragma once

#include "engine/core/component.hpp"
#include "engine/draw/texture.hpp"
#include "engine/render/color.hpp"
#include "engine/render/viewport.hpp"

#include <glm/glm.hpp>

namespace kerb::engine {

class World;

class Camera : public Component {
  public:
    // The view kept whole: half its height, and its width (13.5 x 24 at 9:16).
    float orthographicSize = 12;
    float viewWidth = 13.5F;
    AspectRange aspects;
    // Fills the frame behind the world.
    Color backgroundColor{0.19F, 0.30F, 0.47F, 1};
    // Fills the screen outside the frame on screens out of the aspect range.
    Color barColor{0.08F, 0.11F, 0.09F, 1};
    // Kept for code that sets them; an orthographic view uses neither.
    float fieldOfView = 60;
    draw::TexturePtr targetTexture;

    // In pixels; until told, a 1080 x 1920 screen.
    void setScreenSize(draw::Size pixels) { screen_ = pixels; }
    [[nodiscard]] draw::Size screenSize() const { return screen_; }

    [[nodiscard]] glm::vec2 wholeView() const { return {viewWidth, orthographicSize * 2}; }
    [[nodiscard]] Viewport viewport() const;

    // Screen positions are pixels, origin top left; the world's z plays no part.
    [[nodiscard]] glm::vec2 worldToScreen(glm::vec3 world) const;
    [[nodiscard]] glm::vec3 screenToWorld(glm::vec2 screen) const;
    // 0 to 1 across the visible area, (0, 0) at its lower left.
    [[nodiscard]] glm::vec2 worldToViewport(glm::vec3 world) const;

    // The camera the world is drawn through: the first active, enabled one
    // tagged "MainCamera", else the first active, enabled one; nothing without one.
    [[nodiscard]] static Camera* main(const World& world);

  private:
    draw::Size screen_{1080, 1920};
};

} // namespace kerb::engine
