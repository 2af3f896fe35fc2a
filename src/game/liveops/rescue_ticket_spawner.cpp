/*
 * Flies one pooled ticket from a task row to the counter and reports its landing. SpawnTickets
 * counts the tickets as flying, places the pooled object and queues rise, flight and landing as
 * one sequence. Both the normal path and the one without a usable ticket end in the same landing
 * step, so flyingTicket goes down by what was added.
 */
#include "game/liveops/rescue_ticket_spawner.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/text.hpp"

#include <glm/geometric.hpp>
#include <spdlog/spdlog.h>
#include <string>

namespace Game::LiveOps {

void TicketSpawner::SpawnTickets(std::int32_t qty, glm::vec3 startPosition, glm::vec3 destination,
                                 std::function<void()> onComplete) {
    // Overlapping calls add up: 20 and 30 tickets in the air make 50, until each landing takes off
    // its own share.
    flyingTicket += qty;
    auto* pool = world().findSystem<kerb::engine::ObjectPool>();
    kerb::engine::Object* ticket = pool && pool->has(PoolName) ? pool->get(PoolName, &object()) : nullptr;
    auto* node = ticket ? ticket->get<Vandrel::Node>() : nullptr;
    const auto land = [this, qty, ticket, onComplete = std::move(onComplete)] {
        // Lowered before the event and the callback, so both already see the count without this
        // flight.
        flyingTicket -= qty;
        OnTicketAdd.Invoke();
        if (ticket) ticket->setActive(false);
        if (onComplete) onComplete();
    };
    if (!node) {
        spdlog::warn("rescue: no pooled \"{}\" with a display node; the tickets land at once", PoolName);
        // Here onComplete runs before SpawnTickets returns, so a caller must have its state ready
        // before the call.
        land();
        return;
    }
    const kerb::engine::Transform& parent = transform();
    // The ticket is placed in this node's local space, so both world positions are converted
    // first.
    const glm::vec3 from = parent.inverseTransformPoint(startPosition);
    const glm::vec3 to = parent.inverseTransformPoint(destination);
    ticket->transform().localPosition = from;
    // A reused ticket may still carry the scale and, below, the tweens of an earlier flight.
    ticket->transform().localScale = glm::vec3(1.0F);
    const glm::vec3 risen = from + glm::vec3(0.0F, static_cast<float>(RiseUnits), 0.0F);
    // A distance of 900 takes 900 / 1800 = 0.5 seconds, after the 0.4 seconds of the rise.
    const double flight = static_cast<double>(glm::distance(startPosition, destination)) / FlySpeed;
    node->StopTweens();
    node->Sequence({node->Move(RiseSeconds, risen, true).setEase(kerb::engine::Ease::OutCirc),
                    node->Move(flight, to, true).setEase(kerb::engine::Ease::Linear), node->Complete(land)})
        .setUnscaled(true);
    if (auto* label = ticket->getInChildren<kerb::engine::TextGraphic>())
        label->text = "+" + std::to_string(qty);
}

} // namespace Game::LiveOps
