// The race ticket that a won level earns: a flag set by the race on every won level that does not finish
// it, kept for the rest of the run across scene loads (not stored), and cleared by the race button when it
// shows the ticket. `OnInteract` tells the race button that the win screen's ticket has reached it.
#pragma once

#include "engine/core/component.hpp"

namespace Game::LiveOps {

class TicketEvent : public kerb::engine::Component {
  public:
    [[nodiscard]] static bool hasTicket();
    static void hasTicket(bool value);

    // Raises the hub's `TicketInteract`.
    void OnInteract();
};

} // namespace Game::LiveOps
