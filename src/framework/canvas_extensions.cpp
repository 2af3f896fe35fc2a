/*
 * Projects a world point through a camera and rescales the result to the canvas's size, measured
 * from its centre.
 */
#include "framework/canvas_extensions.hpp"

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

#include <spdlog/spdlog.h>

namespace Vandrel::CanvasExtensions {

glm::vec2 WorldToCanvas(const kerb::engine::Canvas& canvas, glm::vec3 world_position,
                        const kerb::engine::Camera* camera) {
    if (!camera) camera = kerb::engine::Camera::main(canvas.world());
    if (!camera) {
        spdlog::error("WorldToCanvas: no camera in the scene");
        return glm::vec2(0.0F);
    }
    const glm::vec2 v = camera->worldToViewport(world_position);
    const auto* rect = canvas.object().get<kerb::engine::RectTransform>();
    const glm::vec2 s = rect ? rect->sizeDelta() : glm::vec2(0.0F);
    // Viewport 0 to 1 becomes minus half to plus half the size: 0.75 across a 1920 wide canvas
    // gives 1440 - 960 = 480.
    return v * s - s / 2.0F;
}

} // namespace Vandrel::CanvasExtensions
