#include "game/liveops/ticket_event.hpp"

#include "engine/core/world.hpp"
#include "game/puzzle/game_events.hpp"

namespace Game::LiveOps {

namespace {

// Per run: it outlives the scene loads and not the process.
struct Ticket {
    bool has = false;
};

Ticket* ticket() {
    kerb::engine::World* world = kerb::engine::World::current();
    return world ? &world->statics<Ticket>() : nullptr;
}

} // namespace

bool TicketEvent::hasTicket() {
    const Ticket* t = ticket();
    return t && t->has;
}

void TicketEvent::hasTicket(bool value) {
    if (Ticket* t = ticket()) t->has = value;
}

void TicketEvent::OnInteract() {
    if (auto* hub = Gameplay::Scripts::GameEvents::Instance()) hub->OnTicketInteract();
}

} // namespace Game::LiveOps
