// The player's taps on the car park. A tap on a closed parking space offers to open it; a tap on a car
// sends it on its way, or to the VIP space while the VIP booster waits for a car. Taps act only while the
// input switch is on, which the phases, tapped belt cars, garages and the VIP move turn on and off, and
// never when the press landed on the interface.
#pragma once

#include "engine/collision/layers.hpp"
#include "engine/core/handle.hpp"
#include "framework/singleton_component.hpp"

#include <glm/vec3.hpp>
#include <string_view>

namespace kerb::engine {
class Camera;
}

namespace Game::Gameplay::Scripts {

class CarControl;

class PlayerController : public TovanCore::Base::SingletonComponent<PlayerController> {
  public:
    static constexpr std::string_view ClassName = "PlayerController";

    // The camera the tap ray is cast from; the main camera when unset.
    kerb::engine::Handle<kerb::engine::Camera> cam;
    bool canControl = true;
    // False while the VIP booster waits for the player to pick a car: booster buttons and taps on spaces
    // are refused meanwhile.
    bool uiInteractable = true;
    // The next chosen car goes to the VIP space.
    bool vipCarSelected = false;
    // The layers a tap hits (cars' touch areas, spaces, obstacles); every layer when unset.
    kerb::engine::LayerMask layerMask = kerb::engine::kAllLayers;
    // Cool-down after a tap that chose a car, in seconds of game time.
    float touchTime = 0.2F;
    float touchTimer = 0;

    void update() override;
    // One tap at a screen point (pixels, origin top left), as the per-frame step makes it from the ray
    // on; it needs only the input switch and still starts the cool-down.
    void SimulationClick(glm::vec3 position);
    // Runs a running cool-down down by the frame's time; true when none was running before the call.
    bool TouchCountdown();

  private:
    void tapAt(glm::vec3 screenPosition);
    [[nodiscard]] kerb::engine::Camera* camera() const;
};

} // namespace Game::Gameplay::Scripts
