/*
 * Builds a fresh Viewport from the current position, screen size and view fields for each
 * conversion, so a moved camera or resized screen takes effect at the next call.
 */
#include "engine/render/camera.hpp"

#include "engine/core/world.hpp"

namespace kerb::engine {

Viewport Camera::viewport() const {
    const glm::vec3 p = transform().position();
    return Viewport::fit(screen_, wholeView(), glm::vec2(p), aspects);
}

glm::vec2 Camera::worldToScreen(glm::vec3 world) const {
    return viewport().worldToPixel(glm::vec2(world));
}

glm::vec3 Camera::screenToWorld(glm::vec2 screen) const {
    return glm::vec3(viewport().pixelToWorld(screen), 0.0F);
}

glm::vec2 Camera::worldToViewport(glm::vec3 world) const {
    return viewport().worldToViewport(glm::vec2(world));
}

Camera* Camera::main(const World& world) {
    Camera* first = nullptr;
    for (Camera* c : world.findAll<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->object().compareTag("MainCamera")) return c;
        // Kept only as the fallback: the loop runs on, since a tagged camera later in findAll's
        // order still wins.
        if (!first) first = c;
    }
    return first;
}

} // namespace kerb::engine
