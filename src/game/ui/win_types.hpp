// The end-of-level screens' component types (win, rating request, revive, failed screen, replay and
// leave-event confirmations), registered by name for their layouts; also reads their tuning table.
#pragma once

namespace kerb::engine {
class LayoutRegistry;
}

namespace Game::Gameplay::Scripts::Ui {

void registerResultsTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::Gameplay::Scripts::Ui
