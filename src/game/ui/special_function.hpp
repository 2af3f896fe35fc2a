// The four boosters of a level: sort the guest queue, shuffle the colours of the cars on the map, send one
// car straight to a VIP space, and open one more locked parking space. `SpecialFunction` holds their
// pop-ups and what they do; `SpecialFunctionButton` is the play screen's row of the three booster buttons
// (the extra space is offered by a tap on a locked space instead).
//
// Each opener works only in Play. A pop-up pauses the level and offers coins at the table's price (not for
// the extra space), a rewarded advertisement, or, while a pass makes the booster free, a free button; every
// way ends the pop-up and returns to Play. A refused payment ("Not enough coin") leaves it open and changes
// nothing. The VIP booster is sold only while some car could be chosen for it, and only once a level (also
// after a resumed level opened the VIP space already); while it waits for the player's pick the booster,
// replay and space buttons answer "Not available at this time", and if no car is left to pick, the wait
// ends and the opened space stays an ordinary open one.
//
// The sort and the shuffle themselves are here too: the sort moves to the front of the queue the guests
// the cars can take next (the free seats of the parked cars first, then the seats of the map's cars whose
// way is clear), at most the table's `guestNeedSort`; the shuffle deals the colours of the map's cars anew
// within each car size, except cars of an active cone's colour, after five rounds of random colours on real
// time during which the level stands still. The revive and the test tool call `SortGuest` directly.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_runner.hpp"
#include "framework/node.hpp"
#include "game/level/level_enums.hpp"

#include <any>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Vandrel {
class Button;
}

namespace Game::Gameplay::Scripts {
class ParkingSpace;
}

namespace Game::Gameplay::Scripts::Ui {

class PopupBoosterFunction;
class CoinReduceDisplay;

class SpecialFunction final : public kerb::engine::Component {
  public:
    // The pop-ups' layouts under "layouts/popups/".
    static constexpr std::string_view SortLayout = "BoosterSort";
    static constexpr std::string_view ShuffleLayout = "BoosterShuffle";
    static constexpr std::string_view VipLayout = "BoosterVip";
    static constexpr std::string_view ParkingLayout = "BoosterParking";

    kerb::engine::Handle<PopupBoosterFunction> sortGuestPopup;
    kerb::engine::Handle<PopupBoosterFunction> shuffleCarPopup;
    kerb::engine::Handle<PopupBoosterFunction> vipParkingPopup;
    kerb::engine::Handle<PopupBoosterFunction> parkingPopup;
    std::int32_t guestNeedSort = 0;
    std::int32_t guestSortCount = 0;
    // The colours one sort moves, each new one inserted at the front.
    std::vector<ObjectColor> listGuestSorted;
    // The locked space whose pop-up is open.
    kerb::engine::Handle<ParkingSpace> parkingSpace;
    // The price labels of the pop-ups.
    std::vector<kerb::engine::Handle<CoinReduceDisplay>> reduces;

    // --- openers: each works only in Play ---------------------------------------------------------------
    void OpenSortPopup();
    void OpenShufflePopup();
    void OpenVipParkingPopup();
    // The tap on a locked space.
    void OpenParkingPopup(ParkingSpace& space);
    // Gives the level back: time, cover, every pop-up hidden, the space forgotten, Play.
    void ClosePopup();

    // --- paying ------------------------------------------------------------------------------------------
    void BuySortGuest();
    void WatchAdsForSortGuest();
    void FreeSortGuest();
    void BuyShuffleCar();
    void WatchAdsForShuffleCar();
    void ShuffleCarFree();
    void BuyVipParking();
    void WatchAdsForVipParking();
    void FreeVipParking();
    void WatchAdsForParking();
    void FreeParking();

    // The coin-reduce switch: every price label shows its look anew (the argument is not read).
    void UpdatePopupCoin(const std::any& data);

    // --- the boosters' actions ---------------------------------------------------------------------------
    void SortGuest();
    // Fills guestSortCount and listGuestSorted.
    void CalculationGuest();
    // The shuffle, as a routine of this component.
    kerb::engine::Routine ShuffleCarColor();
    // Opens the VIP space and waits for the player to pick the car for it.
    void ParkingSpaceVip();

    // Whether some car could be picked for the VIP space now: a car on the map or on a belt that can be
    // tapped and does not hide its colour.
    [[nodiscard]] static bool HasVipCandidate();

    // Builds the four pop-ups into the pop-up layer and registers with the interface registry.
    void start() override;
    void onEnable() override;
    void onDisable() override;
    // Ends a VIP wait that has no car left to pick.
    void update() override;

  private:
    void bindPopups();
    void startShuffle();
    // The VIP booster's bought form: the button hidden, the pop-up closed, the space opened.
    void grantVip();
    void grantParking();

    kerb::engine::RoutineHandle shuffle_;
};

class SpecialFunctionButton final : public kerb::engine::Component {
  public:
    kerb::engine::Handle<Vandrel::Button> sortPopup;
    kerb::engine::Handle<Vandrel::Button> shufflePopup;
    kerb::engine::Handle<Vandrel::Button> vipPopup;

    // Each refused with "Not available at this time" while the VIP booster waits for a car.
    void OpenSortPopup();
    void OpenShufflePopup();
    void OpenVipParkingPopup();
    // Hides the VIP button for the rest of the level; the other two close ranks about the row's centre.
    void DisableVipParkingBtn();

    // Binds the buttons and registers with the interface registry.
    void start() override;
    // Hides the VIP button once the VIP space is open (a resumed level restores it after the start steps).
    void update() override;

  private:
    [[nodiscard]] static SpecialFunction* logic();
    // Lays the shown buttons out centred on the row's centre, one step of the layout's spacing apart.
    void centreRow();

    // The row as the layout placed it: its centre and the step between neighbours.
    float rowCentre_ = 0;
    float rowStep_ = 0;
};

} // namespace Game::Gameplay::Scripts::Ui
