/*
 * Turns clicks, the end of the window and lucky-item landings into changes on the button and the
 * pop-up.
 */
#include "game/liveops/rescue_button.hpp"

#include "game/liveops/level_phase.hpp"
#include "game/puzzle/gameplay_mode.hpp"

namespace Game::LiveOps {

namespace {

constexpr std::string_view HopAnimation = "rescue.lucky";

} // namespace

void ButtonOpenPopupRescueLiveOps::OnLiveOpsOutOfTime() {
    if (Gameplay::Scripts::GameModeManager::IsNormal()) object().setActive(false);
}

void ButtonOpenPopupRescueLiveOps::OnButtonClicked() {
    if (!LevelIn(Gameplay::Scripts::GamePhase::Play)) return;
    // Set before the pop-up opens, which copies the state to choose its layout; otherwise an
    // earlier win or loss could decide it.
    if (RescueLiveOps* r = RescueLiveOps::Instance()) r->rescueState = RescueState::Normal;
    if (auto* hub = Gameplay::Scripts::GameEvents::Instance()) hub->OnShowPopup(popupType);
}

void ButtonOpenPopupRescueLiveOps::OnLuckyItemInteract() {
    Hop(hop.get(), HopAnimation, 1.25, 0.35);
}

} // namespace Game::LiveOps
