// The boosters' component types for the layouts: the four pop-ups and the revive's with their free-pass
// panels, the price label, the boosters' logic and the row of booster buttons. Registered with the
// screens' types.
#pragma once

namespace kerb::engine {
class LayoutRegistry;
}

namespace Game::Gameplay::Scripts::Ui {

void registerBoosterTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::Gameplay::Scripts::Ui
