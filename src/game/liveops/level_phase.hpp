// The level in play as the live events ask about it: the scene's `Gameplay`, when there is one, and
// whether it stands in a phase. The events never make one: without a level nothing is in any phase.
#pragma once

#include "game/puzzle/gameplay.hpp"

namespace Game::LiveOps {

[[nodiscard]] inline Gameplay::Scripts::Gameplay* PlayLevel() {
    using Gameplay::Scripts::Gameplay;
    return Gameplay::HasInstance() ? Gameplay::Instance() : nullptr;
}

[[nodiscard]] inline bool LevelIn(Gameplay::Scripts::GamePhase phase) {
    const Gameplay::Scripts::Gameplay* level = PlayLevel();
    return level && level->CurrentPhase() == phase;
}

} // namespace Game::LiveOps
