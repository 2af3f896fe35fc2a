#include "game/puzzle/camera_fit.hpp"

#include "engine/core/object.hpp"
#include "engine/render/camera.hpp"

namespace Game::Gameplay::Scripts {

void MatchWidthCamera::start() {
    _camera = {};
    if (auto* camera = object().get<kerb::engine::Camera>()) _camera = camera->handle<kerb::engine::Camera>();
    if (!_camera) return;
    const auto screen = _camera->screenSize();
    if (screen.height > 0) Fit(static_cast<float>(screen.width) / static_cast<float>(screen.height));
}

void MatchWidthCamera::Fit(float aspect) {
    if (!_camera || aspect <= 0 || aspect > WidestAspect) return;
    _camera->orthographicSize = Width / aspect * 0.5F;
}

} // namespace Game::Gameplay::Scripts
