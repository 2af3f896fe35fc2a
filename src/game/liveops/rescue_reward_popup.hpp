// The reward pop-up of the rescue event, shown over the rescue pop-up when the tickets reach a ladder
// step: coins ("+" and the coins of every coin step reached), one more parking space ("ONE MORE PARKING
// SPACE UNLOCKED!" with its picture, or "+10000" coins once the whole car park was bought) or a new theme
// ("NEW THEME: " and its name, with its thumbnail). Its claim button ("claim") refreshes the coin display
// and closes it; closing runs the caller's step once, also when closed twice.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/render/sprite.hpp"
#include "framework/node.hpp"
#include "game/liveops/rescue_records.hpp"

#include <functional>
#include <optional>

namespace kerb::engine {
class Image;
class TextGraphic;
} // namespace kerb::engine
namespace Vandrel {
class Button;
}

namespace Game::LiveOps {

class RewardPopup : public Vandrel::Node {
  public:
    // The picture: its own (coins) unless a reward overrides it.
    kerb::engine::Handle<kerb::engine::Image> rewardImage;
    kerb::engine::Handle<kerb::engine::TextGraphic> rewardText;
    std::optional<kerb::engine::Sprite> parkingLotSprite;
    kerb::engine::Handle<Vandrel::Button> buttonClaim;
    // The card that pops in.
    kerb::engine::Handle<Vandrel::Node> card;

    void start() override;
    void ShowPopup(const RescueReward& rescueReward, std::function<void()> onClose);
    void OnClaimButtonClicked();
    void ClosePopup();
    // The closing step as a combinable event: `AddOnClosePopup` runs `step` after any already set,
    // `RemoveOnClosePopup` clears it. The game only ever sets it through `ShowPopup`.
    void AddOnClosePopup(std::function<void()> step);
    void RemoveOnClosePopup() { onClosePopup = nullptr; }

  private:
    std::function<void()> onClosePopup;
    // The claim takes a tap once the card has scaled in: the pop-up opens after a win, under the finger.
    bool claimReady_ = true;
};

} // namespace Game::LiveOps
