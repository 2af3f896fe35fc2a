// Where a point of the world shows on an interface canvas: for effects that
// fly from the play field to a screen element.
#pragma once

#include <glm/glm.hpp>

namespace kerb::engine {
class Camera;
class Canvas;
} // namespace kerb::engine

namespace Vandrel::CanvasExtensions {

// The position relative to the canvas's centre, in canvas units, of the point
// the camera (the scene's main camera when none is given) shows `world_position` at.
// Zero, with an error logged, when there is no camera.
[[nodiscard]] glm::vec2 WorldToCanvas(const kerb::engine::Canvas& canvas, glm::vec3 world_position,
                                      const kerb::engine::Camera* camera = nullptr);

} // namespace Vandrel::CanvasExtensions
