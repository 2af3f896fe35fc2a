/*
 * Runs the play screen's boosters: sorting guests, shuffling cars, the VIP space and unlocking a
 * parking space. An opener checks that the level is in play, and for the first three that there is
 * something to act on, then opens the pop-up. Its buttons lead to a function that asks for coins,
 * an ad or nothing, closes the pop-ups and grants the effect. `ClosePopup` is the common way back
 * to play. The VIP space goes on after that: the controller waits for a car to be picked, and
 * `update` ends the wait when none is left.
 */
#include "game/ui/special_function.hpp"

#include "data/event_manager.hpp"
#include "engine/core/world.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/ui/booster_popup.hpp"
#include "game/ui/booster_table.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/popup_layouts.hpp"
#include "services/level_analytics.hpp"

#include <algorithm>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::data::EventManager;
using kerb::data::EventType;
using kerb::services::AddToCounter;
using kerb::services::AeSaveKey;

// This and the two helpers below give null when there is no instance, so callers test the result
// before use.
Scripts::Gameplay* level() {
    return Scripts::Gameplay::HasInstance() ? Scripts::Gameplay::Instance() : nullptr;
}
ParkingLotManager* lot() {
    return ParkingLotManager::HasInstance() ? ParkingLotManager::Instance() : nullptr;
}
PlayerController* controller() {
    return PlayerController::HasInstance() ? PlayerController::Instance() : nullptr;
}
bool inPlay() {
    const Scripts::Gameplay* gameplay = level();
    return gameplay && gameplay->CurrentPhase() == GamePhase::Play;
}
void toast(kerb::engine::World& world, std::string_view text) {
    LevelFlow::Of(world).ShowMessage(text, 1.5F);
}
// A handle can outlast its car, so a list of three handles whose cars are all gone counts as
// empty.
bool hasCar(const std::vector<kerb::engine::Handle<CarControl>>& cars) {
    return std::ranges::any_of(cars, [](const auto& h) { return h.alive(); });
}

template <class T>
kerb::engine::Handle<PopupBoosterFunction> build(kerb::engine::World& world, std::string_view layout) {
    // Built as the concrete type but returned as a handle to the shared base, so that the four
    // pop-ups can stand in one list in the loops below.
    T& popup = PopupLayouts::BuildAs<T>(world, layout);
    popup.returnToPlay = true;
    return popup.template handle<T>();
}

} // namespace

// --- start ------------------------------------------------------------------------------------------------

void SpecialFunction::start() {
    guestNeedSort = BoosterTable::Of(world()).guestNeedSort;
    // The level holds the cost table that the prices come from.
    if (Scripts::Gameplay* gameplay = level())
        gameplay->specialFeatureConfig = BoosterTable::Of(world()).specialFeatureConfig;
    sortGuestPopup = build<PopupSortGuestFunction>(world(), SortLayout);
    shuffleCarPopup = build<PopupShuffleFunction>(world(), ShuffleLayout);
    vipParkingPopup = build<PopupVipParkingFunction>(world(), VipLayout);
    parkingPopup = build<PopupUnlockParkingFunction>(world(), ParkingLayout);
    for (const auto& popup : {sortGuestPopup, shuffleCarPopup, vipParkingPopup, parkingPopup}) {
        std::vector<CoinReduceDisplay*> labels;
        // The price labels are gathered once here, so a later refresh need not search the pop-ups
        // again.
        popup->object().collectInChildren(labels, true);
        for (CoinReduceDisplay* label : labels)
            reduces.push_back(label->handle<CoinReduceDisplay>());
    }
    // Uses the four handles without a check, so it has to come after the pop-ups are built.
    bindPopups();
    if (CanvasManager::HasInstance()) CanvasManager::Instance()->specialFunction = handle<SpecialFunction>();
    // Fills the labels once by hand; from then on the coin event does it.
    UpdatePopupCoin({});
}

// Ties the pop-ups' action names to the functions here. The parking pop-up gets no "buy" action:
// its space is opened by an ad or for free.
void SpecialFunction::bindPopups() {
    sortGuestPopup->BindAction("buy", [this] { BuySortGuest(); });
    sortGuestPopup->BindAction("watch", [this] { WatchAdsForSortGuest(); });
    sortGuestPopup->BindAction("free", [this] { FreeSortGuest(); });
    shuffleCarPopup->BindAction("buy", [this] { BuyShuffleCar(); });
    shuffleCarPopup->BindAction("watch", [this] { WatchAdsForShuffleCar(); });
    shuffleCarPopup->BindAction("free", [this] { ShuffleCarFree(); });
    vipParkingPopup->BindAction("buy", [this] { BuyVipParking(); });
    vipParkingPopup->BindAction("watch", [this] { WatchAdsForVipParking(); });
    vipParkingPopup->BindAction("free", [this] { FreeVipParking(); });
    parkingPopup->BindAction("watch", [this] { WatchAdsForParking(); });
    parkingPopup->BindAction("free", [this] { FreeParking(); });
    for (const auto& popup : {sortGuestPopup, shuffleCarPopup, vipParkingPopup, parkingPopup})
        popup->BindAction("close", [this] { ClosePopup(); });
}

void SpecialFunction::onEnable() {
    EventManager::Subscribe(EventType::CoinReduceEvent, {*this, &SpecialFunction::UpdatePopupCoin});
}

// Names the same object and method as `onEnable`, so that the same subscription is taken back.
void SpecialFunction::onDisable() {
    if (EventManager::HasInstance())
        EventManager::Unsubscribe(EventType::CoinReduceEvent, {*this, &SpecialFunction::UpdatePopupCoin});
}

// Serves as the event's handler and, with empty data, as the first refresh from `start`. Labels
// that no longer exist are skipped.
void SpecialFunction::UpdatePopupCoin(const std::any& /*data*/) {
    for (const auto& label : reduces)
        if (label) label->UpdateDisplay();
}

// --- openers ----------------------------------------------------------------------------------------------

void SpecialFunction::OpenSortPopup() {
    if (!inPlay()) return;
    const ParkingLotManager* park = lot();
    // Either list is enough for sorting, while the shuffle below accepts only cars in
    // `carsInGame`.
    if (!park || (!hasCar(park->carsInGame) && !hasCar(park->carInParking))) {
        toast(world(), "Can't sort guest");
        return;
    }
    if (sortGuestPopup) sortGuestPopup->Open();
}

void SpecialFunction::OpenShufflePopup() {
    if (!inPlay()) return;
    const ParkingLotManager* park = lot();
    if (!park || !hasCar(park->carsInGame)) {
        toast(world(), "No car to shuffle");
        return;
    }
    if (shuffleCarPopup) shuffleCarPopup->Open();
}

void SpecialFunction::OpenVipParkingPopup() {
    if (!inPlay()) return;
    // Once a level, and only while some car could be sent there.
    const ParkingLotManager* park = lot();
    const ParkingSpace* vip = park ? park->vipParkingSpace.get() : nullptr;
    // A missing space ends the test before its status is read. One that is already unlocked fails
    // the `Lock` comparison, which keeps the booster from being bought twice.
    if (!vip || vip->CurrentStatus() != ParkingSpaceStatus::Lock || !HasVipCandidate()) {
        toast(world(), "Not available at this time");
        return;
    }
    if (vipParkingPopup) vipParkingPopup->Open();
}

void SpecialFunction::OpenParkingPopup(ParkingSpace& space) {
    if (!inPlay()) return;
    // Kept for `grantParking`, which runs later from the pop-up's buttons; `ClosePopup` clears it
    // again.
    parkingSpace = space.handle<ParkingSpace>();
    if (parkingPopup) parkingPopup->Open();
}

// Goes through all four pop-ups, so callers need not know which one is open. It then restores
// normal time, lifts the cover, forgets the chosen parking space and returns the level to Play.
// Whatever needs `parkingSpace` must therefore run first.
void SpecialFunction::ClosePopup() {
    for (const auto& popup : {sortGuestPopup, shuffleCarPopup, vipParkingPopup, parkingPopup}) {
        if (!popup) continue;
        // An open pop-up goes through its own `Close`; one that is not open is just switched off.
        if (popup->IsOpen())
            popup->Close();
        else
            popup->object().setActive(false);
    }
    world().time().timeScale = 1;
    if (CanvasManager::HasInstance()) CanvasManager::Instance()->PanelCover(false);
    parkingSpace.reset();
    if (Scripts::Gameplay* gameplay = level()) gameplay->ChangeState(GamePhase::Play);
}

// --- paying -----------------------------------------------------------------------------------------------

void SpecialFunction::BuySortGuest() {
    // When the payment fails, the pop-up stays open and nothing is counted or granted.
    if (!PayWithCoins(world(), FeatureName::SortGuest)) return;
    AddToCounter(AeSaveKey::AeBoosterSort);
    // Closing comes first, so that time and phase are back to play when the sort begins.
    ClosePopup();
    SortGuest();
}

void SpecialFunction::WatchAdsForSortGuest() {
    // The whole grant sits in the callback handed to `WatchAd`; the tap itself gives nothing.
    sortGuestPopup->WatchAd("sort_guest_function", [this] {
        ClosePopup();
        SortGuest();
        RewardBookkeeping(world(), "SortGuestAds");
        AddToCounter(AeSaveKey::AeBoosterSort);
        AddToCounter(AeSaveKey::AeTotalRVsWatched);
    });
}

void SpecialFunction::FreeSortGuest() {
    ClosePopup();
    SortGuest();
    AddToCounter(AeSaveKey::AeBoosterSort);
}

void SpecialFunction::BuyShuffleCar() {
    if (!PayWithCoins(world(), FeatureName::ShuffleCar)) return;
    ClosePopup();
    startShuffle();
    AddToCounter(AeSaveKey::AeBoosterShuffle);
}

void SpecialFunction::WatchAdsForShuffleCar() {
    shuffleCarPopup->WatchAd("shuffle_car_function", [this] {
        ClosePopup();
        startShuffle();
        AddToCounter(AeSaveKey::AeBoosterShuffle);
        AddToCounter(AeSaveKey::AeTotalRVsWatched);
        RewardBookkeeping(world(), "ShuffleCarAds");
    });
}

void SpecialFunction::ShuffleCarFree() {
    ClosePopup();
    startShuffle();
    AddToCounter(AeSaveKey::AeBoosterShuffle);
}

void SpecialFunction::BuyVipParking() {
    if (!PayWithCoins(world(), FeatureName::VipParking)) return;
    // `grantVip` closes the pop-ups itself, so the three VIP functions do not call `ClosePopup`.
    grantVip();
    AddToCounter(AeSaveKey::AeBoosterVipSlot);
}

void SpecialFunction::WatchAdsForVipParking() {
    vipParkingPopup->WatchAd("vip_parking_function", [this] {
        grantVip();
        AddToCounter(AeSaveKey::AeBoosterVipSlot);
        AddToCounter(AeSaveKey::AeTotalRVsWatched);
        RewardBookkeeping(world(), "VipParkingAds");
    });
}

void SpecialFunction::FreeVipParking() {
    grantVip();
    AddToCounter(AeSaveKey::AeBoosterVipSlot);
}

void SpecialFunction::WatchAdsForParking() {
    parkingPopup->WatchAd("unlock_parking_slot", [this] {
        grantParking();
        RewardBookkeeping(world(), "OpenParking");
        AddToCounter(AeSaveKey::AeTotalRVsWatched);
    });
}

void SpecialFunction::FreeParking() {
    grantParking();
}

// Common end of the coin, ad and free ways. The pop-ups are closed before the wait for a car
// begins, so the level is set back to Play, the phase in which `update` watches that wait.
void SpecialFunction::grantVip() {
    if (CanvasManager::HasInstance())
        if (SpecialFunctionButton* buttons = CanvasManager::Instance()->specialFunctionButton.get())
            buttons->DisableVipParkingBtn();
    ClosePopup();
    ParkingSpaceVip();
}

// Unlocks before closing, because `ClosePopup` resets `parkingSpace`. If the space has gone in the
// meantime, nothing is unlocked, but the pop-up still closes.
void SpecialFunction::grantParking() {
    if (ParkingSpace* space = parkingSpace.get()) {
        space->UnlockParkingSpace();
        if (ParkingLotManager* park = lot()) park->UnlockParkingByAds();
    }
    ClosePopup();
}

void SpecialFunction::startShuffle() {
    // A shuffle still running is stopped first, so that two never run side by side.
    shuffle_.stop();
    shuffle_ = kerb::engine::startRoutine(*this, ShuffleCarColor());
}

// --- the VIP space ----------------------------------------------------------------------------------------

void SpecialFunction::ParkingSpaceVip() {
    // Unlocks the VIP space and leaves the controller waiting for a pick, with `uiInteractable`
    // off. What is switched here beyond the unlocking has to be switched back in `update` too, or
    // the screen would stay in the waiting state when no car is left.
    if (ParkingLotManager* park = lot()) {
        park->ChangeParkingLotCoverStatus(true);
        park->UnlockVipParkingSpace();
    }
    if (PlayerController* pc = controller()) {
        pc->vipCarSelected = true;
        pc->uiInteractable = false;
    }
}

// A car counts when it still exists, is active, can be interacted with and is not a hidden
// mystery, whether it is in `carsInGame` or on a conveyor. The opener and `update` share this
// test, so the pop-up is not offered in a state where the wait would end at once.
bool SpecialFunction::HasVipCandidate() {
    const ParkingLotManager* park = lot();
    if (!park) return false;
    const auto pickable = [](const kerb::engine::Handle<CarControl>& h) {
        const CarControl* car = h.get();
        return car && car->object().activeInHierarchy() && car->canInteract && !car->IsHiddenMystery();
    };
    if (std::ranges::any_of(park->carsInGame, pickable)) return true;
    return std::ranges::any_of(park->conveyors, [&](const auto& belt) {
        return belt && std::ranges::any_of(belt->CarsInBelt(), pickable);
    });
}

void SpecialFunction::update() {
    PlayerController* pc = controller();
    // The scan of cars and belts comes last, so it runs only while a pick is awaited during play,
    // not on every frame.
    if (!pc || !pc->vipCarSelected || !inPlay() || HasVipCandidate()) return;
    // Nothing left to pick: the wait ends, and the opened space serves as an ordinary one.
    pc->vipCarSelected = false;
    pc->uiInteractable = true;
    if (ParkingLotManager* park = lot()) park->ChangeParkingLotCoverStatus(false);
}

} // namespace Game::Gameplay::Scripts::Ui
