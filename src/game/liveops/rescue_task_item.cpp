/*
 * Shows one task and plays its progress. SetData puts a task on the row at once, while UpdateData
 * animates from the stored progress to the new one and ends in FinishProgress, which settles the
 * look and asks the owning pop-up to pay out a completed task. IsComplete only ever turns on
 * during use; taking the row from the pool clears it, so a row must pass through the pool before
 * it shows a different task.
 */
#include "game/liveops/rescue_task_item.hpp"

#include "engine/feedback/feedback_player.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "framework/text.hpp"
#include "game/liveops/rescue_popup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace Game::LiveOps {

namespace {

// Time for an empty bar to fill; a part takes its share, so going from 3 to 9 of 12 moves the bar
// from 0.25 to 0.75 and lasts 1 second.
constexpr double SecondsPerBar = 2;
constexpr double SettleSeconds = 0.25;

// The nearest whole number, halves to the even one.
std::int32_t nearestEven(double value) {
    return static_cast<std::int32_t>(std::nearbyint(value));
}

float fillOf(const Task& t) {
    // A target of 0 or less counts as full, which also avoids dividing by zero. Progress past the
    // target is capped, so 15 of 12 gives 1.
    if (t.taskConditionQty <= 0) return 1;
    return std::min(1.0F, static_cast<float>(t.currentQty) / static_cast<float>(t.taskConditionQty));
}

void write(const kerb::engine::Handle<kerb::engine::TextGraphic>& label, std::int32_t value) {
    if (kerb::engine::TextGraphic* t = label.get()) t->text = std::to_string(value);
}

} // namespace

void TaskItem::start() {
    if (Vandrel::Button* b = _button.get()) b->pointerClick.listen(lifeWatch(), [this] { OnTaskClicked(); });
}

// Stopping the tweens comes first: a sequence left from the earlier use would go on writing the
// bar and then call FinishProgress for the new task. The button is switched back on because a
// completed row turns it off.
void TaskItem::onTakenFromPool() {
    StopTweens();
    IsComplete = false;
    Animate = false;
    if (Vandrel::Button* b = _button.get()) b->interactable = true;
}

void TaskItem::SetData(const Task& task) {
    taskData = task;
    if (kerb::engine::TextGraphic* d = descriptionText.get()) d->text = task.description;
    if (kerb::engine::Image* bar = taskProgress.get()) bar->setFillAmount(fillOf(task));
    if (kerb::engine::Image* i = taskIconImage.get()) i->sprite = task.taskIcon;
    if (Vandrel::Text* q = ticketQtyText.get()) q->SetData(std::vector<int>{task.ticketReward});
    write(currentValueText, task.currentQty);
    write(targetValueText, task.taskConditionQty);
    UpdateUI();
}

void TaskItem::UpdateUI() {
    if (taskData.currentQty >= taskData.taskConditionQty) IsComplete = true;
    for (const auto& background : {backgroundNormal, backgroundDone})
        if (kerb::engine::Object* o = background.get()) o->setActive(false);
    if (!IsComplete) {
        if (kerb::engine::Object* o = backgroundNormal.get()) o->setActive(true);
        return;
    }
    if (kerb::engine::Object* o = backgroundDone.get()) o->setActive(true);
    // Fills the bar even when CompleteTask marked the row done with a count still below the
    // target.
    if (kerb::engine::Image* bar = taskProgress.get()) bar->setFillAmount(1);
}

void TaskItem::CompleteTask() {
    IsComplete = true;
    UpdateUI();
}

void TaskItem::UpdateData(const Task& task) {
    if (task.GroupId != taskData.GroupId || task.TaskIndex != taskData.TaskIndex ||
        task.currentQty <= taskData.currentQty)
        return;
    Animate = true;
    // Must be read before taskData is overwritten below, or the start and the end of the bar would
    // be the same.
    const double from = fillOf(taskData);
    const double to = fillOf(task);
    const double target = task.taskConditionQty;
    taskData = task;
    Sequence({Value(SecondsPerBar * (to - from), from, to,
                    [this, target](float value) {
                        if (kerb::engine::Image* bar = taskProgress.get()) bar->setFillAmount(value);
                        // The count is derived from the bar: at 0.5 of a target of 12 it shows 6.
                        write(currentValueText, nearestEven(value * target));
                    })
                  .setEase(kerb::engine::Ease::InOutSine),
              Delay(SettleSeconds), Complete([this] { FinishProgress(); })})
        .setUnscaled(true);
}

void TaskItem::FinishProgress() {
    // Writes the exact count, since the animated one stops at the target: with 15 of 12 the bar
    // leads only to 12.
    write(currentValueText, taskData.currentQty);
    UpdateUI();
    if (!IsComplete) {
        Animate = false;
        return;
    }
    if (kerb::engine::FeedbackPlayer* f = completeFeedbacks.get()) f->PlayFeedbacks();
    if (Vandrel::Button* b = _button.get()) b->interactable = false;
    // The tickets land later, when the row may be gone, so the callback goes through a handle
    // instead of `this`. Without an owner there is nothing to wait for and the animation ends at
    // once.
    const kerb::engine::Handle<TaskItem> self = handle<TaskItem>();
    if (PopupRescueLiveOps* popup = owner.get())
        popup->CompleteTask(*this, [self] {
            if (TaskItem* row = self.get()) row->Animate = false;
        });
    else
        Animate = false;
}

glm::vec3 TaskItem::GetTicketPosition() const {
    const kerb::engine::Object* from = ticketImage.get();
    return from ? from->transform().position() : transform().position();
}

} // namespace Game::LiveOps
