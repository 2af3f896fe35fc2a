/*
 * Ties the race's activation to the ticket's drop and the button's bounce. Activation schedules
 * the ticket, the ticket's landing is reported through its TicketEvent, and the hub's
 * TicketInteract brings control back here to bounce and hide the ticket.
 */
#include "game/liveops/race_button.hpp"

#include "framework/component_extensions.hpp"
#include "framework/node.hpp"
#include "game/liveops/ticket_event.hpp"

#include <string>
#include <utility>

namespace Game::LiveOps {

namespace {

constexpr std::string_view BounceAnimation = "race.ticket";
constexpr std::string_view TicketAnimation = "race.ticket.arrive";

} // namespace

void ButtonOpenPopupRaceLiveOps::awake() {
    EventOpenButton::awake();
    if (auto* hub = Gameplay::Scripts::GameEvents::Instance())
        hub->TicketInteract.Subscribe(*this, &ButtonOpenPopupRaceLiveOps::OnTicketInteract);
}

void ButtonOpenPopupRaceLiveOps::OnLiveOpsActive() {
    object().setActive(true);
    // The exchange runs first, so the first activation uses up the chance even when no ticket is
    // waiting; later activations of this button only switch it on.
    if (std::exchange(shownOnce_, true) || !TicketEvent::hasTicket()) return;
    Vandrel::ComponentExtensions::DoAfterSecondsRealtime(*this, TicketDelaySeconds, [this] { ShowTicket(); });
    // The flag is cleared when the ticket is scheduled, not when it lands.
    TicketEvent::hasTicket(false);
}

void ButtonOpenPopupRaceLiveOps::ShowTicket() {
    kerb::engine::Object* ticket = ticketAnim.get();
    if (!ticket) return;
    ticket->setActive(true);
    // The ticket drops onto the button; on landing it tells the button that it has arrived.
    auto* node = ticket->get<Vandrel::Node>();
    auto* landing = ticket->get<TicketEvent>();
    // A ticket without a node cannot be tweened, so its landing is reported at once.
    if (!node) {
        if (landing) landing->OnInteract();
        return;
    }
    node->StopTweens();
    node->SetScale(1.6);
    // The landing is reported 0.45 + 0.35 = 0.8 seconds after the ticket shows, about 1.3 seconds
    // after the button appeared.
    node->Sequence({node->Scale(0.45, 1).setEase(kerb::engine::Ease::OutBounce), node->Delay(0.35),
                    node->Complete([landing] {
                        if (landing) landing->OnInteract();
                    }),
                    node->Name(std::string(TicketAnimation))})
        .setUnscaled(true);
}

void ButtonOpenPopupRaceLiveOps::OnTicketInteract() {
    Hop(bounce.get(), BounceAnimation, 1.2, 0.3);
    if (kerb::engine::Object* ticket = ticketAnim.get()) ticket->setActive(false);
}

} // namespace Game::LiveOps
