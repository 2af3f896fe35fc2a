/*
 * Registers the gameplay, car park and element types in one call, in that order.
 */
#include "game/puzzle/puzzle_types.hpp"

namespace Game::Gameplay::Scripts {

void registerPuzzleTypes(kerb::engine::LayoutRegistry& registry) {
    registerGameplayTypes(registry);
    registerCarParkTypes(registry);
    registerElementTypes(registry);
}

} // namespace Game::Gameplay::Scripts
