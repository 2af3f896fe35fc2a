#include "game/liveops/rescue_button.hpp"

#include "engine/ui/text.hpp"
#include "framework/countdown_text.hpp"
#include "framework/node.hpp"
#include "game/liveops/level_phase.hpp"
#include "game/liveops/rescue_live_ops.hpp"
#include "game/puzzle/gameplay_mode.hpp"

#include <string>

namespace Game::LiveOps {

namespace {

constexpr std::string_view HopAnimation = "rescue.lucky";

} // namespace

void ButtonOpenPopupRescueLiveOps::awake() {
    object().setActive(false);
    if (RescueLiveOps* r = RescueLiveOps::Instance()) {
        r->LiveOpsActive.Subscribe(*this, &ButtonOpenPopupRescueLiveOps::OnLiveOpsActive);
        r->CountdownTimeUpdate.Subscribe(*this, &ButtonOpenPopupRescueLiveOps::OnCountdownTimeUpdate);
        r->LiveOpsOutOfTime.Subscribe(*this, &ButtonOpenPopupRescueLiveOps::OnLiveOpsOutOfTime);
    }
}

void ButtonOpenPopupRescueLiveOps::OnLiveOpsActive() {
    object().setActive(true);
}

void ButtonOpenPopupRescueLiveOps::OnCountdownTimeUpdate() {
    if (kerb::engine::TextGraphic* text = timeText.get())
        if (RescueLiveOps* r = RescueLiveOps::Instance())
            text->text = Vandrel::CountdownText(r->GetCurrentCountdownTime());
}

void ButtonOpenPopupRescueLiveOps::OnLiveOpsOutOfTime() {
    if (Gameplay::Scripts::GameModeManager::IsNormal()) object().setActive(false);
}

void ButtonOpenPopupRescueLiveOps::OnButtonClicked() {
    if (!LevelIn(Gameplay::Scripts::GamePhase::Play)) return;
    if (RescueLiveOps* r = RescueLiveOps::Instance()) r->rescueState = RescueState::Normal;
    if (auto* hub = Gameplay::Scripts::GameEvents::Instance()) hub->OnShowPopup(popupType);
}

void ButtonOpenPopupRescueLiveOps::OnLuckyItemInteract() {
    Vandrel::Node* h = hop.get();
    if (!h) return;
    h->StopTween(HopAnimation);
    h->SetScale(1);
    h->Sequence({h->Scale(0.12, 1.25).setEase(kerb::engine::Ease::OutQuad),
                 h->Scale(0.35, 1).setEase(kerb::engine::Ease::OutBounce),
                 h->Name(std::string(HopAnimation))})
        .setUnscaled(true);
}

} // namespace Game::LiveOps
