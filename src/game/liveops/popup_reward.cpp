#include "game/liveops/popup_reward.hpp"

#include "data/event_manager.hpp"
#include "data/profile.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "framework/component_extensions.hpp"
#include "game/liveops/callback_chain.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/popup.hpp"

#include <string>
#include <utility>

namespace Game::LiveOps {

using Gameplay::Scripts::GameEvents;
using Gameplay::Scripts::Ui::CanvasManager;

namespace {

constexpr std::string_view BounceAnimation = "giftbox.bounce";

void switchObject(Vandrel::Button* button, bool on) {
    if (button) button->object().setActive(on);
}

} // namespace

void PopupReward::start() {
    if (GameEvents* hub = GameEvents::Instance())
        hub->ShowPopupReward.Subscribe(*this, &PopupReward::ShowPopup);
    if (Gameplay::Scripts::Ui::Popup* window = container.get(); window && buttonClaim)
        window->Bind(*buttonClaim, [this] { OnClaimButtonClicked(); });
}

bool PopupReward::IsShown() const {
    const Gameplay::Scripts::Ui::Popup* window = container.get();
    return window && window->IsOpen();
}

void PopupReward::ShowPopup(std::int32_t rewardQty, Picture giftBoxSprite, ClaimCallback callback) {
    switchObject(background.get(), true);
    if (Gameplay::Scripts::Ui::Popup* window = container.get()) window->Show();
    // Every show starts the gift box's motion from its rest pose.
    if (Vandrel::Node* box = giftBoxMotion.get()) {
        box->StopTween(BounceAnimation);
        box->SetScale(1);
        box->Sequence({box->Scale(0.45, 1.08).setEase(kerb::engine::Ease::InOutSine),
                       box->Scale(0.45, 1).setEase(kerb::engine::Ease::InOutSine),
                       box->Name(std::string(BounceAnimation))})
            .setUnscaled(true)
            .setLoops(-1, kerb::engine::LoopType::Restart);
    }
    onClaim = std::move(callback);
    if (kerb::engine::Image* image = giftBoxImage.get()) image->overrideSprite = std::move(giftBoxSprite);
    reward = rewardQty;
    if (kerb::engine::TextGraphic* text = rewardText.get()) text->text = std::to_string(rewardQty);
    switchObject(buttonClaim.get(), false);
    Vandrel::ComponentExtensions::DoAfterSecondsRealtime(*this, ClaimDelaySeconds,
                                                         [this] { switchObject(buttonClaim.get(), true); });
}

void PopupReward::OnClaimButtonClicked() {
    Gameplay::Scripts::Ui::Popup* window = container.get();
    if (!window || !window->IsOpen()) return;
    switchObject(background.get(), false);
    // The coins and the caller's callback come in one frame, once the box has shrunk away: the callback
    // may record that the reward was paid, and a game closed in between must hold both or neither. The box
    // leaves the phase and the time scale as they are; the callback decides what follows.
    const ClaimCallback then = onClaim;
    const std::int32_t coins = reward;
    window->ShrinkThen([then, coins] {
        kerb::data::Profile::AddCoins(coins);
        kerb::data::EventManager::Annouce(kerb::data::EventType::CoinAmountChanged);
        if (CanvasManager::HasInstance()) CanvasManager::Instance()->PanelCover(false);
        if (then) then();
    });
}

void PopupReward::AddOnClaim(ClaimCallback callback) {
    JoinCallback(onClaim, std::move(callback));
}

void PopupReward::RemoveOnClaim() {
    onClaim = nullptr;
}

} // namespace Game::LiveOps
