// The rescue event's pop-up, an event pop-up of type `LiveOpsRescue`: the task rows, the ticket counter
// with its bar over the five ladder steps, and the time left. It opens in one of three layouts, chosen by
// the event's `rescueState`:
//   Normal (the button, or bought tickets): the tickets are counted up to the event's, a reached step
//     shows its reward, and from then on (0.3 s at the soonest) the backdrop closes it.
//   Win (after a won level): it shows the tasks and tickets as they were before the level, then plays the
//     level's progress: rows fill, completed rows send their tickets to the counter and give way to their
//     follow-ups rising from below, the counter and bar count up (1/120 s a ticket) and light the steps
//     they pass; when the counter has caught up (and a second later), or after two seconds at most, a
//     reached step shows its reward; then the next-level button ("next"). A final reward reloads play on
//     its claim.
//   Lose: only the home button ("close").
// All of it on real time. When the event's window ends while it is open, its time box gives way to the
// out-of-time mark; opened from the button it closes, while after a level it stays and finishes, since it
// is what leads on to the next level.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_runner.hpp"
#include "game/liveops/popup_live_ops_base.hpp"
#include "game/liveops/rescue_records.hpp"

#include <array>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace kerb::engine {
class CanvasGroup;
class Image;
class RectTransform;
class TextGraphic;
} // namespace kerb::engine

namespace Game::LiveOps {

class RewardItem;
class RewardPopup;
class TaskItem;
class TicketSpawner;

class PopupRescueLiveOps : public PopupLiveOpsBase {
  public:
    static constexpr std::size_t Slots = RescueLiveOpsData::Slots;
    static constexpr float OpenDelaySeconds = 0.3F;
    // Counter seconds per ticket: 600 tickets in 5 s.
    static constexpr double SecondsPerTicket = 5.0 / 600.0;
    // The counter's wait: a second after it caught up, or two seconds at most.
    static constexpr double AfterCountSeconds = 1;
    static constexpr double CountTimeOut = 2;
    // Each frame a row moves this share of the way left to its slot.
    static constexpr float GlideShare = 0.1F;

    kerb::engine::Handle<kerb::engine::Object> taskRoot;
    // Each slot's local position under `taskRoot`, top to bottom.
    std::array<glm::vec3, Slots> taskItemPositions{};
    std::vector<kerb::engine::Handle<RewardItem>> rewardItems;
    kerb::engine::Handle<TicketSpawner> ticketSpawner;
    kerb::engine::Handle<kerb::engine::Object> ticketDestination;
    kerb::engine::Handle<kerb::engine::TextGraphic> currentTicketText;
    kerb::engine::Handle<kerb::engine::Image> ticketProgressImage;
    kerb::engine::Handle<kerb::engine::RectTransform> content;
    kerb::engine::Handle<kerb::engine::Object> backgroundDefault;
    kerb::engine::Handle<kerb::engine::Object> backgroundWin;
    kerb::engine::Handle<kerb::engine::RectTransform> timeBox;
    kerb::engine::Handle<Vandrel::Button> buttonHome;
    kerb::engine::Handle<Vandrel::Button> buttonNext;
    kerb::engine::Handle<Vandrel::Button> buttonStartLiveOps;
    kerb::engine::Handle<Vandrel::Button> buttonHomeNormal;
    // The window's own close button: it closes as the backdrop does, and shows only in the normal layout.
    kerb::engine::Handle<Vandrel::Button> buttonClose;
    kerb::engine::Handle<RewardPopup> rewardPopup;
    kerb::engine::Handle<kerb::engine::TextGraphic> countdownText;
    kerb::engine::Handle<kerb::engine::RectTransform> outOfTime;
    // The window's group: hidden behind the reward pop-up.
    kerb::engine::Handle<kerb::engine::CanvasGroup> windowGroup;
    // Where the layouts put the content, the time box and the out-of-time mark.
    glm::vec2 contentNormal{0, 0};
    glm::vec2 contentAfterLevel{0, -132};
    glm::vec2 timeBoxNormal{-370, 392};
    glm::vec2 timeBoxAfterLevel{-142, 392};
    glm::vec2 outOfTimeNormal{-206, 397};
    glm::vec2 outOfTimeAfterLevel{0, 397};

    std::array<kerb::engine::Handle<TaskItem>, Slots> _taskItems;
    bool CanCompleteTask = false;
    std::int32_t ticketDisplay = 0;
    std::int32_t currentAnimateTicket = 0;

    void awake() override;
    void start() override;
    void lateUpdate() override { UpdateTaskItemPositions(); }
    void ShowPopup(PopupType type) override;

    // A completed row's tickets fly to the counter; on landing `onComplete` runs and the counter counts up.
    void CompleteTask(TaskItem& taskItem, std::function<void()> onComplete);
    void UpdateTicketDisplay(std::int32_t additionTicket);
    void OnNextLevelButtonClicked();
    void OnHomeButtonClicked();
    void CollectPositions();
    void UpdateTaskItemPositions();

  private:
    void OnLiveOpsActive() {}
    void OnCountdownTimeUpdate();
    void OnLiveOpsOutOfTime();
    void OnFirstActive();
    void OnTicketLanded();
    void AfterLevelLayout();
    void InitCurrentTasks();
    void AnimateTasks();
    void CheckTicketChange();
    void CheckTicketAnimateComplete();
    void CheckReward();
    void OnRewardClosed();
    void ShowNextButton();
    void SetBackdropInteractable(bool on);
    void UpdateTaskItems();
    void AddTaskItem();
    TaskItem* MakeRow(const Task& task, glm::vec3 at);
    kerb::engine::Routine WaitToShowPopup();
    kerb::engine::Routine WaitTicketAnimateComplete();
    kerb::engine::Routine WaitItemsAnimateDone();

    RescueState state_ = RescueState::Normal;
    kerb::engine::RoutineHandle checkTicketAnimateCor;
};

} // namespace Game::LiveOps
