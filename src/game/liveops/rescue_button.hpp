// The rescue event's open button on the play screen, in the event-button column: hidden until the event's
// countdown starts in this scene, it then shows the time left and opens the rescue pop-up in its normal
// layout (in Play). It hides when the window ends. A lucky item landing on it restarts its hop.
#pragma once

#include "engine/core/handle.hpp"
#include "game/liveops/button_open_popup.hpp"
#include "game/liveops/rescue_live_ops.hpp"

namespace Game::LiveOps {

class ButtonOpenPopupRescueLiveOps : public EventOpenButton<RescueLiveOps> {
  public:
    // The picture that hops when a lucky item lands.
    kerb::engine::Handle<Vandrel::Node> hop;

    // In Play: the normal layout, then the hub's `OnShowPopup`.
    void OnButtonClicked() override;
    void OnLuckyItemInteract();

  private:
    // Hides the button unless a rescue level is being played.
    void OnLiveOpsOutOfTime() override;
};

} // namespace Game::LiveOps
