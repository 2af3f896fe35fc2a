#include "game/liveops/live_ops_flow.hpp"

#include "game/liveops/race_live_ops.hpp"

namespace Game::LiveOps {

namespace {

RaceLiveOps* race() {
    return RaceLiveOps::HasInstance() ? RaceLiveOps::Instance() : nullptr;
}

} // namespace

LiveOpsFlow::LiveOpsFlow() = default;

bool LiveOpsFlow::RaceCheckIfGetTicket() {
    const RaceLiveOps* r = race();
    return r && r->CheckIfGetTicket();
}

void LiveOpsFlow::RaceOnLevelPassed() {
    if (RaceLiveOps* r = race()) r->OnLevelPassed();
}

bool LiveOpsFlow::RaceLiveOpsCompleted() {
    return RaceLiveOps::LiveOpsCompleted();
}

} // namespace Game::LiveOps
