// The live events' side of the puzzle's upward calls: the race's ticket and level count and the rescue
// event's hand-over of a win. It extends the screens' flow, so the app installs the flow of the highest
// layer and every layer serves its own calls.
#pragma once

#include "game/ui/screen_flow.hpp"

namespace Game::LiveOps {

class LiveOpsFlow : public Gameplay::Scripts::Ui::ScreenFlow {
  public:
    LiveOpsFlow();

    // --- the race: answered by the play scene's race manager; without one, no ticket and nothing moves ---
    [[nodiscard]] bool RaceCheckIfGetTicket() override;
    void RaceOnLevelPassed() override;
    // The stored completion flag: the result of a completed race is due.
    [[nodiscard]] bool RaceLiveOpsCompleted() override;

    // --- the rescue event: answered by the play scene's rescue manager; without one it takes no win ---
    [[nodiscard]] bool RescueTakesWin() override;
    void RescueOnLevelPassed() override;
};

} // namespace Game::LiveOps
