// The play camera's fit to tall screens: on a screen narrower than 9:16 the camera's half height grows so
// that the car park's full width of 13.5 units stays in view; on wider screens the laid-out size stays.
// Beside it, PreInit: an empty marker component of the scene.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace kerb::engine {
class Camera;
}

namespace Game::Gameplay::Scripts {

class MatchWidthCamera : public kerb::engine::Component {
  public:
    // The visible width kept on tall screens, and the widest shape at which it applies.
    static constexpr float Width = 13.5F;
    static constexpr float WidestAspect = 0.5625F;

    kerb::engine::Handle<kerb::engine::Camera> _camera;

    void start() override;
    // Applies the fit for a screen of this shape (width / height) to the camera.
    void Fit(float aspect);
};

class PreInit : public kerb::engine::Component {};

} // namespace Game::Gameplay::Scripts
