// The race's open button on the play screen, in the event-button column: visible only while a race's
// countdown runs in this scene, it shows the time left and opens the race pop-up (in Play). After a level
// won during the race, the next play scene shows the ticket on the button half a second after the button
// appears; when the ticket has landed (`TicketEvent.OnInteract`) the button gives a happy bounce and the
// ticket goes.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "game/liveops/button_open_popup.hpp"
#include "game/liveops/race_live_ops.hpp"

namespace Game::LiveOps {

class ButtonOpenPopupRaceLiveOps : public EventOpenButton<RaceLiveOps> {
  public:
    // Real seconds from the button first showing until the ticket shows.
    static constexpr float TicketDelaySeconds = 0.5F;

    kerb::engine::Handle<kerb::engine::Object> ticketAnim;
    // The bounce played when the ticket arrives (a node among the button's children).
    kerb::engine::Handle<Vandrel::Node> bounce;

    // Hides the button and subscribes to the race's and the hub's events.
    void awake() override;
    void OnTicketInteract();

  private:
    // Shows the button; the first time in a scene, also the ticket of the last won level, half a second
    // later.
    void OnLiveOpsActive() override;
    void ShowTicket();

    bool shownOnce_ = false;
};

} // namespace Game::LiveOps
