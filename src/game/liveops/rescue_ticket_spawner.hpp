// The ticket flight of the rescue pop-up: one ticket, labelled "+N", rises a little from a completed task
// row and then flies in a straight line to the ticket counter at a steady speed; on landing it goes back
// to its pool, `OnTicketAdd` is raised (the counter's feedback plays) and the caller's step runs. One
// ticket flies per call, whatever the count. Real time, so it plays while the game stands still.
#pragma once

#include "framework/node.hpp"
#include "game/puzzle/game_events.hpp"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string_view>

namespace Game::LiveOps {

class TicketSpawner : public Vandrel::Node {
  public:
    // The pool of the flying ticket; the ticket holds a text among its children.
    static constexpr std::string_view PoolName = "RescueTicket";
    static constexpr double RiseUnits = 80;
    static constexpr double RiseSeconds = 0.4;
    // Canvas units a second of the straight flight.
    static constexpr double FlySpeed = 1800;

    // Tickets in flight (counted by their labels' numbers).
    std::int32_t flyingTicket = 0;
    Gameplay::Scripts::GameEvent<> OnTicketAdd;

    // Positions are world positions of the interface.
    void SpawnTickets(std::int32_t qty, glm::vec3 startPosition, glm::vec3 destination,
                      std::function<void()> onComplete);
    void AddTicket() { OnTicketAdd.Invoke(); }
    [[nodiscard]] bool HasTicketFlying() const { return flyingTicket > 0; }
};

} // namespace Game::LiveOps
