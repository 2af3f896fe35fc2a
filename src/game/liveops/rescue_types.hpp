// The rescue event's component types as its layouts name them (the manager, the pop-up with its rows,
// ladder steps, ticket flight and reward pop-up, the button, the lucky item), with their fields, and a
// small feedback type: a pop of a part on real time, for rows, steps and the counter.
#pragma once

namespace kerb::engine {
class LayoutRegistry;
}

namespace Game::LiveOps {

void registerRescueTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::LiveOps
