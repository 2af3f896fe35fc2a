// The race pop-up, an event pop-up of type `LiveOpsRace`. While the race runs it lists the five racers in
// ranking order with their car markers driving along the tracks, and the time left. Once the player has
// reached the finish it shows the final place: places 1 to 3 read "1st", "2nd" or "3rd", can only be
// closed with the claim button and lead to the place's gift box; places 4 and 5 show the losing text, and
// closing leads straight to the next level. The race's completion flag is cleared as the gift box pays (or
// as a result without a prize closes), so the result shows until its prize is in, and never after.
//
// It opens on a tap on the race button (in Play), one frame after a race starts (`FirstActive`, once play
// runs), from the win screen after the race was completed, or when a due result is found at start-up. It
// closes by itself when the race runs out of time while it is open.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "game/liveops/popup_live_ops_base.hpp"

#include <vector>

namespace kerb::engine {
class TextGraphic;
}

namespace Game::LiveOps {

class RaceHeader;
class RaceItem;

class PopupRaceLiveOps : public PopupLiveOpsBase {
  public:
    // The header animation chosen for the current show.
    kerb::engine::Handle<RaceHeader> popupSkeletonGraphic;
    // During the race and for places 1 to 3.
    kerb::engine::Handle<RaceHeader> popupSkeletonGraphicNormal;
    // For places 4 and 5.
    kerb::engine::Handle<RaceHeader> popupSkeletonGraphicLose;
    // The five rows, top to bottom.
    std::vector<kerb::engine::Handle<RaceItem>> raceItems;
    kerb::engine::Handle<kerb::engine::Object> timeContainer;
    // Holds "RankingText", "DescriptionWin" and "DescriptionLose".
    kerb::engine::Handle<kerb::engine::Object> finishRaceContainer;
    kerb::engine::Handle<kerb::engine::TextGraphic> countdownText;
    kerb::engine::Handle<Vandrel::Button> buttonClaim;
    // The window's own close button; it closes as the backdrop does and goes with the backdrop's hint.
    kerb::engine::Handle<Vandrel::Button> buttonClose;

    // Subscribes to the race's events and links the claim button.
    void awake() override;
    void start() override;
    void ShowPopup(PopupType type) override;
    void HidePopup(PopupType type) override;

  private:
    void OnLiveOpsActive() {}
    void OnCountdownTimeUpdate();
    void OnLiveOpsOutOfTime();
    void OnFirstActive();
    kerb::engine::Routine WaitToShowPopup();
    void ShowResult();
};

} // namespace Game::LiveOps
