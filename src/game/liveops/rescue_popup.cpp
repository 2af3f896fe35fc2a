/*
 * Plays the event's changes by comparing what was drawn on opening with what the manager holds
 * afterwards. `ShowPopup` draws rows and counter and picks the layout. After a win, `AnimateTasks`
 * gives the rows the level's progress, `CompleteTask` sends a row's tickets to the counter, and
 * the end of the count leads to `CheckReward` and the next-level button. In the normal layout
 * `CheckTicketChange` starts the count instead. Rewards are paid by the manager; the pop-up only
 * shows them.
 */
#include "game/liveops/rescue_popup.hpp"

#include "engine/core/world.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "framework/component_extensions.hpp"
#include "framework/countdown_text.hpp"
#include "game/liveops/ladder_step.hpp"
#include "game/liveops/level_phase.hpp"
#include "game/liveops/rescue_live_ops.hpp"
#include "game/liveops/rescue_reward_popup.hpp"
#include "game/liveops/rescue_task_item.hpp"
#include "game/liveops/rescue_ticket_spawner.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/leave_event.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <string>

namespace Game::LiveOps {

using Gameplay::Scripts::GamePhase;
using Gameplay::Scripts::Ui::CanvasManager;

namespace {

constexpr std::string_view CounterAnimation = "ticket_text_animate";
constexpr std::string_view BarAnimation = "progress_ticket";

RescueLiveOps* event() {
    return RescueLiveOps::HasInstance() ? RescueLiveOps::Instance() : nullptr;
}

// Both forms accept a missing target, so the layout code need not check which widgets are
// assigned.
void setActive(kerb::engine::Object* o, bool on) {
    if (o) o->setActive(on);
}

template <class T> void setActive(const kerb::engine::Handle<T>& h, bool on) {
    if (T* t = h.get()) t->object().setActive(on);
}

void place(const kerb::engine::Handle<kerb::engine::RectTransform>& rect, glm::vec2 at) {
    if (kerb::engine::RectTransform* r = rect.get()) r->setAnchoredPosition(at);
}

void loadPlay(kerb::engine::World& world) {
    world.loadScene(std::string(Gameplay::Scripts::GameplaySceneName));
}

} // namespace

void PopupRescueLiveOps::awake() {
    if (RescueLiveOps* r = RescueLiveOps::Instance()) {
        // Subscribed in `awake` because the manager can raise `LiveOpsActive` or
        // `LiveOpsOutOfTime` from its own `start`.
        r->LiveOpsActive.Subscribe(*this, &PopupRescueLiveOps::OnLiveOpsActive);
        r->CountdownTimeUpdate.Subscribe(*this, &PopupRescueLiveOps::OnCountdownTimeUpdate);
        r->LiveOpsOutOfTime.Subscribe(*this, &PopupRescueLiveOps::OnLiveOpsOutOfTime);
        r->FirstActive.Subscribe(*this, &PopupRescueLiveOps::OnFirstActive);
    }
}

void PopupRescueLiveOps::start() {
    popupType = PopupType::LiveOpsRescue;
    if (TicketSpawner* spawner = ticketSpawner.get())
        spawner->OnTicketAdd.Subscribe(*this, &PopupRescueLiveOps::OnTicketLanded);
    PopupLiveOpsBase::start();
    CanCompleteTask = true;
    // Skips buttons that are not assigned, and ties the listener to this pop-up's life.
    const auto bind = [this](const kerb::engine::Handle<Vandrel::Button>& button,
                             std::function<void()> action) {
        if (Vandrel::Button* b = button.get()) b->pointerClick.listen(lifeWatch(), std::move(action));
    };
    bind(buttonNext, [this] { OnNextLevelButtonClicked(); });
    bind(buttonStartLiveOps, [] {});
    bind(buttonHome, [this] {
        Gameplay::Scripts::GameModeManager::CurrentMode(Gameplay::Scripts::GameMode::Normal);
        // The time scale belongs to the world, not the scene, so it is put back to 1 before the
        // load; the new level would otherwise inherit a paused or slowed one.
        world().time().timeScale = 1;
        loadPlay(world());
    });
    bind(buttonHomeNormal, [this] { OnHomeButtonClicked(); });
    bind(buttonClose, [this] {
        // The close button obeys the backdrop's `interactable` flag, so locking the backdrop
        // during a sequence locks this button too.
        if (Vandrel::Button* backdrop = backgroundCloseButton.get();
            backdrop && backdrop->interactable && backdropCloses)
            HidePopup(popupType);
    });
}

void PopupRescueLiveOps::OnTicketLanded() {
    if (kerb::engine::Object* counter = ticketDestination.get())
        if (auto* feedback = counter->get<kerb::engine::FeedbackPlayer>()) feedback->PlayFeedbacks();
}

void PopupRescueLiveOps::OnNextLevelButtonClicked() {
    world().time().timeScale = 1;
    // No interstitial is shown while the one-hour perk is active.
    if (!Gameplay::Scripts::Perks::Of(world()).IsFree1HourActive())
        Gameplay::Scripts::LevelFlow::Of(world()).ShowInterstitial("next_level");
    if (CanvasManager::HasInstance()) CanvasManager::Instance()->PanelCover(false);
    loadPlay(world());
}

void PopupRescueLiveOps::OnHomeButtonClicked() {
    HidePopup(popupType);
    if (CanvasManager::HasInstance())
        if (auto* confirm = CanvasManager::Instance()->confirmExitLiveOps.get()) confirm->Show();
}

void PopupRescueLiveOps::OnCountdownTimeUpdate() {
    if (kerb::engine::TextGraphic* text = countdownText.get())
        if (RescueLiveOps* r = event()) text->text = Vandrel::CountdownText(r->GetCurrentCountdownTime());
}

void PopupRescueLiveOps::OnLiveOpsOutOfTime() {
    // After a level the pop-up is the player's way on: the level stays won under it, so it plays its
    // sequence to the end (the reward, then the next-level button) and only shows the window is over.
    if (Gameplay::Scripts::GameModeManager::IsNormal() && isShowed && state_ == RescueState::Normal)
        HidePopup(popupType);
    setActive(timeBox, false);
    setActive(outOfTime, true);
}

void PopupRescueLiveOps::OnFirstActive() {
    startRoutine(*this, WaitToShowPopup());
}

kerb::engine::Routine PopupRescueLiveOps::WaitToShowPopup() {
    // The event can start outside Play, so the opening waits for that phase.
    co_await kerb::engine::until([] { return LevelIn(GamePhase::Play); });
    ShowPopup(popupType);
}

void PopupRescueLiveOps::SetBackdropInteractable(bool on) {
    // Locks or frees the backdrop and, through the test in its handler, `buttonClose`. A normal
    // sequence that locks it must free it at its end, or neither will close the pop-up.
    if (Vandrel::Button* b = backgroundCloseButton.get()) b->interactable = on;
}

// --- opening --------------------------------------------------------------------------------------------

void PopupRescueLiveOps::ShowPopup(PopupType type) {
    PopupLiveOpsBase::ShowPopup(type);
    if (type != popupType) return;
    RescueLiveOps* r = event();
    // Copied once, so the delayed steps of this opening keep to one layout even if the manager's
    // state changes meanwhile.
    state_ = r ? r->rescueState : RescueState::Normal;
    for (kerb::engine::Object* o : {backgroundDefault.get(), backgroundWin.get()})
        setActive(o, false);
    setActive(buttonHomeNormal, false);
    setActive(buttonStartLiveOps, false);
    setActive(buttonNext, false);
    setActive(buttonHome, false);
    // `CheckReward` hides the window through this group, so an opening has to make it visible and
    // usable again.
    if (kerb::engine::CanvasGroup* group = windowGroup.get()) {
        group->alpha = 1;
        group->interactable = true;
    }
    // Must run within this call: after a win the manager settles the level as soon as the pop-up
    // call returns, and the old tasks and tickets would be gone.
    InitCurrentTasks();
    switch (state_) {
    case RescueState::Lose:
        AfterLevelLayout();
        setActive(buttonHome, true);
        setActive(buttonNext, false);
        return;
    case RescueState::Win:
        AfterLevelLayout();
        // Real time, so the wait also ends while the world's time scale is 0.
        Vandrel::ComponentExtensions::DoAfterSecondsRealtime(*this, OpenDelaySeconds,
                                                             [this] { AnimateTasks(); });
        return;
    case RescueState::Normal:
        setActive(backgroundDefault.get(), true);
        setActive(buttonClose, true);
        place(content, contentNormal);
        place(timeBox, timeBoxNormal);
        place(outOfTime, outOfTimeNormal);
        ShowCloseHint(true);
        // Stays locked until `CheckTicketChange` finds nothing to count, or until the count and
        // any reward are over.
        SetBackdropInteractable(false);
        Vandrel::ComponentExtensions::DoAfterSecondsRealtime(*this, OpenDelaySeconds,
                                                             [this] { CheckTicketChange(); });
        return;
    }
}

// Shared by won and lost levels. It takes away both ways of closing, so the player leaves by the
// next or home button.
void PopupRescueLiveOps::AfterLevelLayout() {
    SetBackdropInteractable(false);
    ShowCloseHint(false);
    setActive(buttonClose, false);
    setActive(backgroundWin.get(), true);
    place(content, contentAfterLevel);
    place(timeBox, timeBoxAfterLevel);
    place(outOfTime, outOfTimeAfterLevel);
}

TaskItem* PopupRescueLiveOps::MakeRow(const Task& task, glm::vec3 at) {
    // Returns null when the pool, the root or the row component is missing, and callers then leave
    // the slot empty. The position is set anew because a pooled row may come back with that of its
    // last use.
    auto* pool = world().findSystem<kerb::engine::ObjectPool>();
    kerb::engine::Object* root = taskRoot.get();
    kerb::engine::Object* made =
        pool && root && pool->has(TaskItem::PoolName) ? pool->get(TaskItem::PoolName, root) : nullptr;
    TaskItem* row = made ? made->get<TaskItem>() : nullptr;
    if (!row) {
        spdlog::error("rescue: no pooled \"{}\" row", TaskItem::PoolName);
        return nullptr;
    }
    made->transform().localPosition = at;
    made->setActive(true);
    row->owner = handle<PopupRescueLiveOps>();
    row->SetData(task);
    return row;
}

void PopupRescueLiveOps::InitCurrentTasks() {
    // Rows of an earlier opening are switched off and forgotten first, so they cannot stay on
    // screen beside the new ones.
    for (auto& slot : _taskItems) {
        if (TaskItem* row = slot.get()) row->object().setActive(false);
        slot = {};
    }
    RescueLiveOps* r = event();
    if (!r) return;
    // Drawn from `currentTasks`, the state before the level; `AnimateTasks` later supplies the
    // progress from `cachedTasks`.
    for (std::size_t i = 0; i < Slots; ++i)
        if (const std::optional<Task>& task = r->currentTasks[i])
            if (TaskItem* row = MakeRow(*task, taskItemPositions[i])) _taskItems[i] = row->handle<TaskItem>();
    // `ticketDisplay` is the count being headed for and `currentAnimateTicket` the number on
    // screen; they differ while the counter runs.
    ticketDisplay = currentAnimateTicket = r->currentTicket;
    const float fill = r->GetProgressOfTicket(ticketDisplay);
    if (kerb::engine::Image* bar = ticketProgressImage.get()) bar->setFillAmount(fill);
    if (kerb::engine::TextGraphic* text = currentTicketText.get()) text->text = std::to_string(ticketDisplay);
    spdlog::debug("kkk{}", fill);
    for (std::size_t i = 0; i < rewardItems.size(); ++i) {
        RewardItem* step = rewardItems[i].get();
        if (!step) continue;
        // Step widgets beyond the length of the ladder are hidden.
        step->object().setActive(i < r->rescueRewards.size());
        if (i >= r->rescueRewards.size()) continue;
        const RescueReward& reward = r->rescueRewards[i];
        step->SetReward(reward);
        if (!r->nextReward || (r->currentTicket >= reward.requireTicket &&
                               reward.requireTicket <= r->nextReward->requireTicket))
            step->SetCompleted(false);
    }
}

// --- after a level ----------------------------------------------------------------------------------------

void PopupRescueLiveOps::AnimateTasks() {
    // Row i was drawn from `currentTasks[i]`, and `cachedTasks[i]` began as its clone, so the
    // index pairs a row with its own progress. The settlement has reordered `currentTasks` by now,
    // so that array would no longer match.
    if (RescueLiveOps* r = event())
        for (std::size_t i = 0; i < Slots; ++i)
            if (const std::optional<Task>& task = r->cachedTasks[i])
                if (TaskItem* row = _taskItems[i].get()) row->UpdateData(*task);
    startRoutine(*this, WaitItemsAnimateDone());
}

void PopupRescueLiveOps::CompleteTask(TaskItem& taskItem, std::function<void()> onComplete) {
    const std::int32_t tickets = taskItem.taskData.ticketReward;
    const kerb::engine::Object* counter = ticketDestination.get();
    // Without a counter object the tickets fly to the pop-up's own position.
    const glm::vec3 to = counter ? counter->transform().position() : transform().position();
    TicketSpawner* spawner = ticketSpawner.get();
    const auto landed = [this, tickets, onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
        UpdateTicketDisplay(tickets);
    };
    // Without a spawner the tickets count at once, so the sequence still reaches its end.
    if (spawner)
        spawner->SpawnTickets(tickets, taskItem.GetTicketPosition(), to, landed);
    else
        landed();
}

void PopupRescueLiveOps::UpdateTicketDisplay(std::int32_t additionTicket) {
    ticketDisplay += additionTicket;
    RescueLiveOps* r = event();
    // The time grows with the gap. If the screen shows 5 on the way to 7 and 2 more tickets come
    // in, the target becomes 9 and the new run covers 4 tickets.
    const double duration = static_cast<double>(ticketDisplay - currentAnimateTicket) * SecondsPerTicket;
    // Tickets of several tasks can arrive while the counter runs. The old run is stopped by name
    // and the new one starts from the number on screen, so the count does not jump.
    StopTween(CounterAnimation);
    Sequence({Value(duration, currentAnimateTicket, ticketDisplay,
                    [this](float value) {
                        // The cast drops the fraction, so a number appears, and a ladder step is
                        // completed, once it is fully reached.
                        currentAnimateTicket = static_cast<std::int32_t>(value);
                        if (kerb::engine::TextGraphic* text = currentTicketText.get())
                            text->text = std::to_string(currentAnimateTicket);
                        for (const auto& item : rewardItems)
                            if (RewardItem* step = item.get();
                                step && step->object().activeSelf() &&
                                step->Reward().requireTicket <= currentAnimateTicket)
                                step->SetCompleted(true);
                    }),
              Complete([this] { CheckTicketAnimateComplete(); }), Name(std::string(CounterAnimation))})
        .setUnscaled(true);
    StopTween(BarAnimation);
    kerb::engine::Image* bar = ticketProgressImage.get();
    // Starts from the present fill, so a bar stopped halfway moves on from there. Without a
    // manager it runs to full.
    const double fromFill = bar ? bar->fillAmount() : 0;
    const double toFill = r ? r->GetProgressOfTicket(ticketDisplay) : 1;
    const kerb::engine::Handle<kerb::engine::Image> barHandle = ticketProgressImage;
    Sequence({Value(duration, fromFill, toFill,
                    [barHandle](float value) {
                        if (kerb::engine::Image* b = barHandle.get()) b->setFillAmount(value);
                    }),
              Name(std::string(BarAnimation))})
        .setUnscaled(true);
}

void PopupRescueLiveOps::CheckTicketChange() {
    RescueLiveOps* r = event();
    // The manager's count can have grown since the opening, as with bought tickets: 12 drawn and
    // 17 held count up by 5. With no difference there is no sequence, so the backdrop is freed
    // here.
    if (!r || ticketDisplay >= r->currentTicket) {
        SetBackdropInteractable(true);
        return;
    }
    UpdateTicketDisplay(r->currentTicket - ticketDisplay);
}

void PopupRescueLiveOps::CheckTicketAnimateComplete() {
    // The counter can finish more than once when tasks pay at different times. Stopping the
    // earlier wait leaves one, so the reward check does not run twice.
    checkTicketAnimateCor.stop();
    checkTicketAnimateCor = startRoutine(*this, WaitTicketAnimateComplete());
}

kerb::engine::Routine PopupRescueLiveOps::WaitTicketAnimateComplete() {
    double timeOut = world().time().unscaledDeltaTime;
    co_await kerb::engine::nextFrame();
    while (true) {
        spdlog::debug("wait_timeout");
        const RescueLiveOps* r = event();
        // The end of one run is not the end of the count, as other rows may still be sending
        // tickets. The wait lasts until the number on screen reaches the manager's settled total,
        // or the manager is gone.
        if (!r || currentAnimateTicket >= r->currentTicket) {
            co_await kerb::engine::realtime(AfterCountSeconds);
            CheckReward();
            co_return;
        }
        timeOut += world().time().unscaledDeltaTime;
        // If the number never gets there, the sequence goes on after the time-out, so the player
        // is not left without a button.
        if (timeOut >= CountTimeOut) {
            spdlog::debug("time out!!!");
            CheckReward();
            co_return;
        }
        co_await kerb::engine::nextFrame();
    }
}

void PopupRescueLiveOps::CheckReward() {
    spdlog::debug("check reward");
    RescueLiveOps* r = event();
    // `nextReward` still names the step just paid, because `PayReward` does not move it on.
    // `HasReward` also guarantees that it is set, which the dereference below needs.
    if (r && r->HasReward()) {
        // Hidden by transparency and not switched off; `OnRewardClosed` brings the window back.
        if (kerb::engine::CanvasGroup* group = windowGroup.get()) {
            group->alpha = 0;
            group->interactable = false;
        }
        if (RewardPopup* reward = rewardPopup.get()) {
            // A handle, since the pop-up may be gone when the reward is closed.
            const kerb::engine::Handle<PopupRescueLiveOps> self = handle<PopupRescueLiveOps>();
            reward->ShowPopup(*r->nextReward, [self] {
                if (PopupRescueLiveOps* p = self.get()) p->OnRewardClosed();
            });
            return;
        }
        // Without a reward pop-up the closing step runs directly, which restores the window just
        // hidden.
        OnRewardClosed();
        return;
    }
    // No reward is due: the normal layout may be closed again, while after a level the next button
    // is the way on.
    if (state_ == RescueState::Normal)
        SetBackdropInteractable(true);
    else
        ShowNextButton();
}

void PopupRescueLiveOps::ShowNextButton() {
    setActive(buttonNext, true);
    setActive(buttonHome, false);
}

void PopupRescueLiveOps::OnRewardClosed() {
    if (kerb::engine::CanvasGroup* group = windowGroup.get()) {
        group->alpha = 1;
        group->interactable = true;
    }
    RescueLiveOps* r = event();
    if (state_ == RescueState::Normal) {
        SetBackdropInteractable(true);
        // Moves to the next step, so that a further purchase in this scene does not pay the same
        // one again. After a level this is not needed, because the scene load works the step out
        // anew.
        if (r) r->UpdateNextReward();
    } else {
        ShowNextButton();
    }
    // Closing the final reward after a win ends the event, so the game returns to normal mode and
    // loads play without waiting for the next button.
    if (r && r->nextReward && r->nextReward->isFinal && state_ == RescueState::Win) {
        Gameplay::Scripts::GameModeManager::CurrentMode(Gameplay::Scripts::GameMode::Normal);
        world().time().timeScale = 1;
        loadPlay(world());
    }
}

kerb::engine::Routine PopupRescueLiveOps::WaitItemsAnimateDone() {
    // Waits for the rows to finish, then removes the completed ones, so none disappears in the
    // middle of its animation.
    co_await kerb::engine::until(
        [this] { return std::ranges::none_of(_taskItems, [](const auto& h) { return h && h->Animate; }); });
    for (const auto& h : _taskItems)
        if (TaskItem* row = h.get(); row && row->IsComplete) row->object().setActive(false);
    UpdateTaskItems();
    const RescueLiveOps* r = event();
    // When no task was completed the counter does not run and `CheckReward` is not reached, so the
    // button has to appear here. With a reward due it is held back until the reward is closed.
    if (!r || !r->HasReward()) ShowNextButton();
}

void PopupRescueLiveOps::UpdateTaskItems() {
    // The remaining rows close up in their old order, as the tasks did in `UpdateTasks`, and the
    // follow-ups then take the free slots after them.
    std::array<kerb::engine::Handle<TaskItem>, Slots> kept;
    std::size_t n = 0;
    for (const auto& h : _taskItems)
        if (h && h->object().activeSelf()) kept[n++] = h;
    _taskItems = kept;
    AddTaskItem();
}

void PopupRescueLiveOps::AddTaskItem() {
    const RescueLiveOps* r = event();
    if (!r) return;
    // The spacing of the first two positions sets how far below the list new rows begin. With
    // positions from 0 down to -400 in steps of 100, the first new row starts at -500 and the
    // second at -600, and both then glide up to their slots.
    const float step = taskItemPositions[0].y - taskItemPositions[1].y;
    for (std::size_t n = 0; n < r->newTasks.size(); ++n) {
        const auto free = std::ranges::find_if(_taskItems, [](const auto& h) { return !h; });
        if (free == _taskItems.end()) return;
        glm::vec3 at = taskItemPositions[Slots - 1];
        at.y -= static_cast<float>(n + 1) * step;
        // A row that cannot be made leaves its slot free for the next task.
        if (TaskItem* row = MakeRow(r->newTasks[n], at)) *free = row->handle<TaskItem>();
    }
}

void PopupRescueLiveOps::UpdateTaskItemPositions() {
    if (!isShowed) return;
    for (std::size_t i = 0; i < Slots; ++i)
        if (TaskItem* row = _taskItems[i].get()) {
            glm::vec3& p = row->transform().localPosition;
            // A call closes the share `GlideShare` of the distance left, so rows slow down as they
            // arrive. With a share of 0.1, a gap of 100 becomes 90, then 81.
            p += (taskItemPositions[i] - p) * GlideShare;
        }
}

void PopupRescueLiveOps::CollectPositions() {
    kerb::engine::Object* root = taskRoot.get();
    if (!root) return;
    // The order of the children is the order of the slots. With fewer children than slots, the
    // remaining positions keep their values.
    const auto& children = root->children();
    for (std::size_t i = 0; i < Slots && i < children.size(); ++i)
        taskItemPositions[i] = children[i]->transform().localPosition;
}

} // namespace Game::LiveOps
