// The gift box that pays a live event's place reward in coins. It opens when the scene's `GameEvents` hub
// raises `ShowPopupReward` (coins, gift-box picture, claim callback), shows the amount and the picture,
// and offers its claim button ("claim") only after two seconds of real time, so also while game time
// stands still. A claim shrinks the box away, then adds the coins to the profile once and runs the caller's
// callback once, both in one frame, so that a caller who records the payment in its callback never sees
// one without the other. Showing it again replaces the earlier callback.
//
// It neither changes the level's phase nor the time scale: it opens after an event pop-up has closed, and
// the caller's callback decides what comes next (the race reloads the play scene). The window is a
// `Ui::Popup` with `stopTime` off that holds the parts below; the component sits on an object that stays
// switched on for the scene.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "game/puzzle/game_events.hpp"

#include <cstdint>

namespace kerb::engine {
class Image;
class TextGraphic;
} // namespace kerb::engine

namespace Vandrel {
class Button;
class Node;
} // namespace Vandrel

namespace Game::Gameplay::Scripts::Ui {
class Popup;
}

namespace Game::LiveOps {

class PopupReward : public kerb::engine::Component {
  public:
    using ClaimCallback = Gameplay::Scripts::GameEvents::ClaimCallback;
    using Picture = Gameplay::Scripts::GameEvents::Picture;

    // Real seconds from the show until the claim button appears.
    static constexpr float ClaimDelaySeconds = 2;

    // The coins that a claim adds; set on each show.
    std::int32_t reward = 0;
    // The gift-box window.
    kerb::engine::Handle<Gameplay::Scripts::Ui::Popup> container;
    // The dim backdrop behind the window (it takes the taps that would fall through).
    kerb::engine::Handle<Vandrel::Button> background;
    // The gift-box picture, and the node that bounces it while the box is shown.
    kerb::engine::Handle<kerb::engine::Image> giftBoxImage;
    kerb::engine::Handle<Vandrel::Node> giftBoxMotion;
    kerb::engine::Handle<Vandrel::Button> buttonClaim;
    kerb::engine::Handle<kerb::engine::TextGraphic> rewardText;

    // Subscribes `ShowPopup` to the hub's `ShowPopupReward` and links the claim button.
    void start() override;

    // Backdrop and window on, the gift box's bounce started, `onClaim` stored (replacing any earlier one),
    // the picture and the amount shown, the claim button off until two real seconds have passed.
    void ShowPopup(std::int32_t rewardQty, Picture giftBoxSprite, ClaimCallback onClaim);
    // Backdrop off and the window shrinking; then `reward` coins added and the callback when one is set.
    void OnClaimButtonClicked();

    // The claim callback as a combinable event: `AddOnClaim` runs `callback` after any already set,
    // `RemoveOnClaim` clears it. The game only ever sets it through `ShowPopup`.
    void AddOnClaim(ClaimCallback callback);
    void RemoveOnClaim();

    [[nodiscard]] bool IsShown() const;

  private:
    ClaimCallback onClaim;
};

} // namespace Game::LiveOps
