// The puzzle's component types as the layouts name them. The app calls registerPuzzleTypes once on the
// world's layout registry; it registers the level-flow types and calls the registrations of the car park,
// the level elements and the screens, which their own modules define.
#pragma once

namespace kerb::engine {
class LayoutRegistry;
}

namespace Game::Gameplay::Scripts {

void registerPuzzleTypes(kerb::engine::LayoutRegistry& registry);

// Defined beside the car park and the cars.
void registerCarParkTypes(kerb::engine::LayoutRegistry& registry);
// Defined beside the guests, cones, belts and garages.
void registerElementTypes(kerb::engine::LayoutRegistry& registry);
// Defined beside the play screen's interface.
void registerScreenTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::Gameplay::Scripts
