// The first-level tutorial. Until the profile says it is done, a hand points at one car after the other and
// only that car can be tapped. It guides four cars, taking the guest colours in the order they first appear
// in the queue, then marks the tutorial done, which frees every car and, from the next scene load on, shows
// the booster buttons. When no car of the next colour stands on the map the tutorial ends there, rather
// than leaving every car locked.
#pragma once

#include "data/object_color.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "framework/singleton_component.hpp"

#include <string_view>
#include <vector>

namespace Game::Gameplay::Scripts {
class CarControl;
}

namespace Game::Gameplay::Scripts::Ui {

class Tutorial final : public TovanCore::Base::SingletonComponent<Tutorial> {
  public:
    static constexpr std::string_view ClassName = "Tutorial";

    // The colours still to guide, in order.
    std::vector<ObjectColor> guestColor;
    // The pointing hand with its "Finger" and hint, hidden at start; its origin is the fingertip.
    kerb::engine::Handle<kerb::engine::Object> handRect;
    // How often GetHandPosition was called.
    int tutorialStep = 0;

    // Advances by one step: points at the next car, or completes the tutorial.
    void GetHandPosition();

    // Starts the tutorial's routine: it waits for Play and points at the first car.
    void start() override;
    // Keeps the hand over the car it points at.
    void lateUpdate() override;

  private:
    kerb::engine::Routine Run();
    // The hand's finger bobs towards the car on real time.
    void Bob(kerb::engine::Object& finger);
    void Complete();
    void PlaceHand();

    kerb::engine::Handle<CarControl> target_;
};

} // namespace Game::Gameplay::Scripts::Ui
