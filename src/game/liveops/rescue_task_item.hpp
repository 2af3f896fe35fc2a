// One task row of the rescue pop-up: the task's icon and text, its progress bar with "current / target",
// and the tickets it pays. After a won level the row plays the level's progress: the bar fills (about two
// seconds for a full bar), the count follows, and a completed row turns to its done look, plays its
// feedback and sends its tickets flying to the counter; the row counts as animating until they land. A
// row is complete for good once its count reaches the target.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/pool/poolable.hpp"
#include "framework/node.hpp"
#include "game/liveops/rescue_records.hpp"

#include <functional>

namespace kerb::engine {
class FeedbackPlayer;
class Image;
class TextGraphic;
} // namespace kerb::engine
namespace Vandrel {
class Button;
class Text;
} // namespace Vandrel

namespace Game::LiveOps {

class PopupRescueLiveOps;

class TaskItem : public Vandrel::Node, public kerb::engine::Poolable {
  public:
    static constexpr std::string_view PoolName = "RescueTaskRow";

    bool IsComplete = false;
    kerb::engine::Handle<PopupRescueLiveOps> owner;
    kerb::engine::Handle<kerb::engine::FeedbackPlayer> completeFeedbacks;
    kerb::engine::Handle<kerb::engine::Object> backgroundNormal;
    kerb::engine::Handle<kerb::engine::Object> backgroundDone;
    kerb::engine::Handle<kerb::engine::Image> taskIconImage;
    kerb::engine::Handle<kerb::engine::Image> taskProgress;
    // Tickets fly from here.
    kerb::engine::Handle<kerb::engine::Object> ticketImage;
    kerb::engine::Handle<kerb::engine::TextGraphic> descriptionText;
    kerb::engine::Handle<Vandrel::Text> ticketQtyText;
    kerb::engine::Handle<kerb::engine::TextGraphic> currentValueText;
    kerb::engine::Handle<kerb::engine::TextGraphic> targetValueText;
    kerb::engine::Handle<Vandrel::Button> _button;
    // Still playing its progress (until its tickets have landed).
    bool Animate = false;
    Task taskData;

    void start() override;
    void onTakenFromPool() override;
    void SetData(const Task& task);
    // The same task with more progress: plays it. Another task, or no more progress, changes nothing.
    void UpdateData(const Task& task);
    void UpdateUI();
    void CompleteTask();
    [[nodiscard]] std::int32_t GetTicketRewardQty() const { return taskData.ticketReward; }
    // The world position the tickets fly from.
    [[nodiscard]] glm::vec3 GetTicketPosition() const;

  private:
    void OnTaskClicked() {}
    void FinishProgress();
};

} // namespace Game::LiveOps
