/*
 * Shows one reached reward and keeps the caller's closing step until the pop-up closes.
 * `ShowPopup` picks picture and text by reward type, activates the object and scales the card in;
 * `claimReady_` holds back the button until that ends. A claim announces the coin change and then
 * goes through `ClosePopup`, which hides the pop-up and runs the step.
 */
#include "game/liveops/rescue_reward_popup.hpp"

#include "data/event_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/level/theme_manager.hpp"
#include "game/liveops/callback_chain.hpp"
#include "game/liveops/rescue_live_ops.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/puzzle/parking_lot_manager.hpp"

#include <string>

namespace Game::LiveOps {

void RewardPopup::start() {
    if (Vandrel::Button* claim = buttonClaim.get())
        claim->pointerClick.listen(lifeWatch(), [this] {
            // The wait is checked only here, so a direct call of `OnClaimButtonClicked` closes
            // even while the card is still scaling.
            if (claimReady_) OnClaimButtonClicked();
        });
}

void RewardPopup::ShowPopup(const RescueReward& rescueReward, std::function<void()> onClose) {
    // Replaces a step still waiting without running it, so further steps must be added after this
    // call.
    onClosePopup = std::move(onClose);
    kerb::engine::Image* picture = rewardImage.get();
    std::optional<kerb::engine::Sprite> shown;
    std::string text;
    switch (rescueReward.rewardType) {
    case RewardType::UnlockParkingLot:
        if (Gameplay::Scripts::ParkingLotManager::IsFullParkingLotPurchased()) {
            text = "+" + std::to_string(RescueLiveOps::FullCarParkCoins);
        } else {
            shown = parkingLotSprite;
            text = "ONE MORE PARKING SPACE UNLOCKED!";
        }
        break;
    case RewardType::UnlockTheme: {
        const auto* themes = world().findFirst<Gameplay::Scripts::ThemeManager>();
        if (themes && themes->themeTable) {
            const Gameplay::Scripts::ThemeData& theme =
                themes->themeTable->GetThemeDataByType(rescueReward.themeReward);
            shown = theme.ThumbnailSprite;
            text = "NEW THEME: \n" + theme.DisplayName;
        } else {
            text = "NEW THEME: \n";
        }
        break;
    }
    case RewardType::Coin: {
        // The amount is the event's total, not this step's own `coinReward`; without an event the
        // text is "+0".
        const RescueLiveOps* event = RescueLiveOps::HasInstance() ? RescueLiveOps::Instance() : nullptr;
        text = "+" + std::to_string(event ? event->GetCoinReward() : 0);
        break;
    }
    }
    // Assigned even when empty, which clears the override left by an earlier theme or parking
    // reward.
    if (picture) picture->overrideSprite = shown;
    if (kerb::engine::TextGraphic* label = rewardText.get()) label->text = text;
    object().setActive(true);
    Gameplay::Scripts::LevelFlow::Of(world()).PlaySound(Gameplay::Scripts::SoundClip::Popup_apear,
                                                        transform().position());
    if (Vandrel::Node* c = card.get()) {
        // Ends a scale-in left from an earlier showing, whose last step could otherwise set
        // `claimReady_` too early.
        c->StopTweens();
        c->SetScale(0.6);
        claimReady_ = false;
        // Grows from 0.6 to full size in 0.35 s. Unscaled, because at a time scale of 0 the
        // sequence would never finish and the claim would stay blocked.
        c->Sequence({c->Scale(0.35, 1).setEase(kerb::engine::Ease::OutBack),
                     c->Complete([this] { claimReady_ = true; })})
            .setUnscaled(true);
    }
}

void RewardPopup::OnClaimButtonClicked() {
    kerb::data::EventManager::Annouce(kerb::data::EventType::CoinAmountChanged);
    ClosePopup();
}

void RewardPopup::AddOnClosePopup(std::function<void()> step) {
    JoinCallback(onClosePopup, std::move(step));
}

void RewardPopup::ClosePopup() {
    object().setActive(false);
    // Hidden and emptied before the step runs, so a step that calls `ShowPopup` again keeps its
    // new pop-up visible and its new step stored.
    if (std::function<void()> step = std::exchange(onClosePopup, nullptr)) step();
}

} // namespace Game::LiveOps
