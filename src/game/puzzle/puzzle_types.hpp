// The puzzle's component types as the layouts name them. The app calls registerPuzzleTypes once on the
// world's layout registry: it registers the level in play's types and those of the car park and of the
// level elements, which their own files define. The screens sit in the layer above, so the app calls
// their registration itself, right after this one: a call from here would reach up the layers.
#pragma once

namespace kerb::engine {
class LayoutRegistry;
}

namespace Game::Gameplay::Scripts {

void registerPuzzleTypes(kerb::engine::LayoutRegistry& registry);

// The level in play's own types, the 2D colliders and the collision layer by name.
void registerGameplayTypes(kerb::engine::LayoutRegistry& registry);

// Defined beside the car park and the cars.
void registerCarParkTypes(kerb::engine::LayoutRegistry& registry);
// Defined beside the guests, cones, belts and garages.
void registerElementTypes(kerb::engine::LayoutRegistry& registry);
// Defined beside the play screen's interface; the app calls it.
void registerScreenTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::Gameplay::Scripts
