// The rescue event's open button on the play screen, in the event-button column: hidden until the event's
// countdown starts in this scene, it then shows the time left and opens the rescue pop-up in its normal
// layout (in Play). It hides when the window ends. A lucky item landing on it restarts its hop.
#pragma once

#include "engine/core/handle.hpp"
#include "game/liveops/button_open_popup.hpp"

namespace kerb::engine {
class TextGraphic;
}
namespace Vandrel {
class Node;
}

namespace Game::LiveOps {

class ButtonOpenPopupRescueLiveOps : public ButtonOpenPopup {
  public:
    kerb::engine::Handle<kerb::engine::TextGraphic> timeText;
    // The picture that hops when a lucky item lands.
    kerb::engine::Handle<Vandrel::Node> hop;

    // Hides the button and subscribes to the event's countdown.
    void awake() override;
    // In Play: the normal layout, then the hub's `OnShowPopup`.
    void OnButtonClicked() override;
    void OnLuckyItemInteract();

  private:
    void OnLiveOpsActive();
    void OnCountdownTimeUpdate();
    void OnLiveOpsOutOfTime();
};

} // namespace Game::LiveOps
