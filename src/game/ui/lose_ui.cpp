/*
 * Drives the revive pop-up and the failed pop-up, each of which puts the other away when it opens.
 * Coins, advertisement and the free pass are three entrances to one revive, `ContinuePlay`, which
 * alone opens the space, sorts the queue and returns to Play. Declining moves the level to the
 * Lose phase instead. While the component is enabled, a coin-reduce event refreshes the price
 * label.
 */
#include "game/ui/lose_ui.hpp"

#include "data/event_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/ui/booster_ads.hpp"
#include "game/ui/booster_popup.hpp"
#include "game/ui/booster_table.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/special_function.hpp"
#include "services/level_analytics.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::data::EventHandler;
using kerb::data::EventManager;
using kerb::data::EventType;
using kerb::services::AeSaveKey;

Scripts::Gameplay* level() {
    return Scripts::Gameplay::HasInstance() ? Scripts::Gameplay::Instance() : nullptr;
}

// The booster logic's sort, which also lets boarding go on.
void sortGuests() {
    if (CanvasManager::HasInstance())
        if (SpecialFunction* boosters = CanvasManager::Instance()->specialFunction.get()) {
            boosters->SortGuest();
            return;
        }
    // Boarding must go on even when the queue cannot be sorted, so the car park is told directly.
    spdlog::error("the revive cannot sort the guests: the play screen has no booster logic");
    if (ParkingLotManager::HasInstance()) ParkingLotManager::Instance()->ContinueProcess();
}

} // namespace

void LoseUi::awake() {
    if (CanvasManager::HasInstance()) CanvasManager::Instance()->loseUi = handle<LoseUi>();
}

void LoseUi::start() {
    if (Popup* failed = failedPopup.get(); failed && replayLevelBtn)
        failed->Bind(*replayLevelBtn, [this] { Replay(); });
    if (ContinuePopupFunction* revive = continuePopup.get()) {
        revive->BindAction("close", [this] { CloseContinuePopup(); });
        revive->BindAction("watch", [this] { WatchAdsToContinuePlay(); });
        revive->BindAction("buy", [this] { BuyToContinuePlay(); });
        revive->BindAction("free", [this] { FreeToContinuePlay(); });
    }
    UpdateCoin({});
}

void LoseUi::onEnable() {
    EventManager::Subscribe(EventType::CoinReduceEvent, EventHandler(*this, &LoseUi::UpdateCoin));
}

void LoseUi::onDisable() {
    if (EventManager::HasInstance())
        EventManager::Unsubscribe(EventType::CoinReduceEvent, EventHandler(*this, &LoseUi::UpdateCoin));
}

CoinReduceDisplay* LoseUi::priceLabel() const {
    // The label is a component on the coin button's own object; without the button or the label
    // the result is null, and `UpdateCoin` then does nothing.
    return buyContinueBtn ? buyContinueBtn->object().get<CoinReduceDisplay>() : nullptr;
}

void LoseUi::UpdateCoin(const std::any& /*data*/) {
    if (CoinReduceDisplay* label = priceLabel()) label->UpdateDisplay();
}

void LoseUi::OpenReviveUI() {
    ContinuePopupFunction* revive = continuePopup.get();
    if (!revive) return;
    // Switching it off directly resets its state through `onDisable`, but does not touch the phase
    // and does not count as a closing in `enableCount`.
    if (Popup* failed = failedPopup.get()) failed->Deactivate();
    if (iconContinue && spriteContinue1) iconContinue->sprite = spriteContinue1;
    if (descriptionText) descriptionText->text = description1;
    UpdateCoin({});
    // Time scale 0, sound, cover and pop-in; the phase stays PreLose.
    revive->stopTime = true;
    revive->Show();
}

// When the payment is refused, the pop-up stays open and nothing else changes, so the player can
// still choose another way or decline.
void LoseUi::BuyToContinuePlay() {
    // The price is decided when the button is pressed.
    if (!PayWithCoins(world(), FeatureName::Revive)) return;
    ContinuePlay(AeReviveType::Coins);
}

void LoseUi::WatchAdsToContinuePlay() {
    ContinuePopupFunction* revive = continuePopup.get();
    if (!revive) return;
    revive->WatchAd("continue_play_when_lose", [this] {
        RewardBookkeeping(world(), "ReviveAds");
        kerb::services::AddToCounter(AeSaveKey::AeTotalRVsWatched);
        ContinuePlay(AeReviveType::Rv);
    });
}

void LoseUi::FreeToContinuePlay() {
    ContinuePlay(AeReviveType::Free);
}

// Undoes by hand what the pop-up's `Show` did: time scale, visibility and cover. `Close` would not
// fit here, because it also moves the phase by the pop-up's own rule, while the revive must end in
// Play after its other steps.
void LoseUi::ContinuePlay(AeReviveType type) {
    kerb::services::AddToCounter(AeSaveKey::AeRevive);
    if (Scripts::Gameplay* gameplay = level()) gameplay->SendEventLevelRevive(type);
    world().time().timeScale = 1;
    if (ContinuePopupFunction* revive = continuePopup.get()) revive->Deactivate();
    if (CanvasManager::HasInstance()) CanvasManager::Instance()->PanelCover(false);
    // The space comes before the sort, because the sort also lets boarding go on and the guests
    // should then find the new space open.
    if (ParkingLotManager::HasInstance()) ParkingLotManager::Instance()->UnlockOneMoreParkingSpace();
    sortGuests();
    if (Scripts::Gameplay* gameplay = level()) gameplay->ChangeState(GamePhase::Play);
}

void LoseUi::CloseContinuePopup() {
    ContinuePopupFunction* revive = continuePopup.get();
    if (!revive) return;
    // `ShrinkThen` leaves the time scale at 0 and the cover up, so the game stays still and
    // covered until the Lose phase takes over. A second tap on close finds the pop-up closing and
    // does not lose the level twice.
    revive->ShrinkThen([this] {
        if (Scripts::Gameplay* gameplay = level()) gameplay->ChangeState(GamePhase::Lose);
    });
}

void LoseUi::OpenLoseUI() {
    Popup* failed = failedPopup.get();
    if (!failed) return;
    if (ContinuePopupFunction* revive = continuePopup.get()) revive->Deactivate();
    // Set before `Show`, which reads it to decide whether game time stops.
    failed->stopTime = true;
    failed->Show();
    // The first child is switched on only in the normal mode; in another mode it keeps the state
    // it has.
    if (GameModeManager::IsNormal() && !failed->object().children().empty())
        failed->object().children().front()->setActive(true);
}

void LoseUi::Replay() {
    Popup* failed = failedPopup.get();
    if (!failed) return;
    // When the follow-up runs, the cover is lifted, the pop-up hidden and the phase moved back. A
    // further tap finds the pop-up closed, so the advertisement is asked for and the scene loaded
    // once per opening.
    failed->CloseThen([this] {
        world().time().timeScale = 1;
        if (!Perks::Of(world()).IsFree1HourActive())
            LevelFlow::Of(world()).ShowInterstitial("replay_after_lose");
        world().loadScene(std::string(GameplaySceneName));
    });
}

} // namespace Game::Gameplay::Scripts::Ui
