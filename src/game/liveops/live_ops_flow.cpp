#include "game/liveops/live_ops_flow.hpp"

namespace Game::LiveOps {

LiveOpsFlow::LiveOpsFlow() = default;

} // namespace Game::LiveOps
