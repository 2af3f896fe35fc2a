/*
 * Finds the colour's row in table order, so a second row for the same colour is never reached; the
 * result refers into `GuestConfigs`.
 */
#include "game/level/guest_config.hpp"

#include "game/level/table_rows.hpp"

namespace Game::Gameplay::Scripts {

const std::string& GuestConfig::GetGuestAnimation(ObjectColor color) const {
    return requireRow(firstRow(GuestConfigs, [&](const GuestInfoConfig& r) { return r.guestColor == color; }),
                      "guest table: no row for " + std::string(memberName(color)))
        .guestAnimation;
}

} // namespace Game::Gameplay::Scripts
