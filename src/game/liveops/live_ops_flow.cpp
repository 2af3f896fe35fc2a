/*
 * Passes the puzzle's race and rescue calls on to the scene's managers. Each manager is looked up
 * anew on every call, and without one the queries answer false and the notifications do nothing.
 */
#include "game/liveops/live_ops_flow.hpp"

#include "game/liveops/race_live_ops.hpp"
#include "game/liveops/rescue_live_ops.hpp"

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
    // Asked of the class itself, so unlike the other race calls it needs no manager in the scene.
    return RaceLiveOps::LiveOpsCompleted();
}

bool LiveOpsFlow::RescueTakesWin() {
    const RescueLiveOps* r = RescueLiveOps::HasInstance() ? RescueLiveOps::Instance() : nullptr;
    return r && r->TakesWin();
}

void LiveOpsFlow::RescueOnLevelPassed() {
    if (RescueLiveOps* r = RescueLiveOps::HasInstance() ? RescueLiveOps::Instance() : nullptr)
        r->OnLevelPassed();
}

} // namespace Game::LiveOps
