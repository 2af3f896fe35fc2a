// The shape the replay and leave-event confirmations share: a pop-up over play, opened only in phase Play
// and without a sound, whose "close" button dismisses it and whose "confirm" button closes it and then
// runs the confirmation's action once. And the shape of the buttons that open them: refused with "Not
// available at this time" while the VIP booster waits for a car.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"

#include <functional>

namespace Game::Gameplay::Scripts::Ui {

class Popup;

class Confirmation : public kerb::engine::Component {
  public:
    kerb::engine::Handle<Popup> popup;

    // Binds the pop-up's buttons.
    void start() override;

  protected:
    void OpenConfirmation();
    void DismissConfirmation();
    // Hides it and lifts the cover, leaving the phase and the time scale where they are, then runs
    // `action` once.
    void ConfirmThen(std::function<void()> action);
    // What "confirm" does.
    virtual void OnConfirm() = 0;
};

// Calls `open` when the button on the owner's object is tapped, unless the VIP booster waits for a car.
void BindOpener(kerb::engine::Component& owner, std::function<void()> open);

} // namespace Game::Gameplay::Scripts::Ui
