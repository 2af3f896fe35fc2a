// One step of the rescue event's reward ladder on the rescue pop-up: the reward's picture, the tickets it
// needs, and the mark of a reached step. Reaching it during the count-up plays its feedback (which also
// turns the number into the mark); reaching it as the pop-up opens shows the mark at once. A step is
// reached once: marking it again does nothing.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "framework/node.hpp"
#include "game/liveops/rescue_records.hpp"

#include <optional>

namespace kerb::engine {
class Image;
class TextGraphic;
} // namespace kerb::engine

namespace Game::LiveOps {

class RewardItem : public Vandrel::Node {
  public:
    // The step's ticket requirement, and the mark of a reached step.
    kerb::engine::Handle<kerb::engine::Object> ticketText;
    kerb::engine::Handle<kerb::engine::Object> completed;
    // The reward's picture, one per kind of reward.
    kerb::engine::Handle<kerb::engine::Image> icon;
    std::optional<kerb::engine::Sprite> coinSprite;
    std::optional<kerb::engine::Sprite> parkingSprite;
    std::optional<kerb::engine::Sprite> themeSprite;
    bool isCompleted = false;

    [[nodiscard]] const RescueReward& Reward() const { return reward_; }
    // Shows the step: its picture and its requirement, not yet reached.
    void SetReward(const RescueReward& reward);
    void SetCompleted(bool animate);

  private:
    RescueReward reward_;
};

} // namespace Game::LiveOps
