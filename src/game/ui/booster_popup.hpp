// The pop-ups that sell a booster or the revive, and their price labels. Each offers its ways of paying in
// two panels: `normal` with the paid buttons (coins at the table's price and a rewarded advertisement, or
// the advertisement alone for the extra space) and `purchased` with the one free button, shown instead
// while the player owns a pass that makes it free. Each time the pop-up opens it chooses the panel afresh;
// the pass countdown group shows while the one-hour pass runs, its text the pass's time left in the
// countdown form of the live events, written every frame while the pass runs. A pass that ends while the
// pop-up is open leaves the free look until the pop-up opens again.
//
// `CoinReduceDisplay` sits on a coin-buy button and shows its price in the normal look, or the old price
// beside the reduced one while the coin-reduce offer runs.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "game/puzzle/gameplay_features.hpp"
#include "game/ui/booster_ads.hpp"
#include "game/ui/popup.hpp"

#include <functional>
#include <string_view>

namespace kerb::engine {
class Text;
}

namespace Game::Gameplay::Scripts::Ui {

class PopupBoosterFunction : public Popup {
  public:
    kerb::engine::Handle<kerb::engine::Object> normal;
    kerb::engine::Handle<kerb::engine::Object> purchased;
    kerb::engine::Handle<kerb::engine::Object> timeRemainingGroup;
    kerb::engine::Handle<kerb::engine::Text> freeTimeRemaining;

    // The free look's condition: the one-hour pass runs.
    [[nodiscard]] virtual bool IsFree() const;

    // Binds a button of the pop-up: it acts while the pop-up is open and no advertisement it asked for is
    // still running.
    void BindAction(std::string_view part, std::function<void()> action);
    // Asks for a rewarded advertisement for this pop-up (see RewardedAdWait).
    bool WatchAd(std::string_view placement, std::function<void()> onReward);
    [[nodiscard]] bool WaitingForAd() const { return adWait_.Waiting(); }

    // Chooses the panels.
    void onEnable() override;
    // Ends a wait for an advertisement that failed to show; writes the pass's time left.
    void update() override;

  protected:
    // Shows the countdown group exactly while the pass runs.
    void ShowPassCountdown();

  private:
    RewardedAdWait adWait_;
};

class PopupSortGuestFunction final : public PopupBoosterFunction {};
class PopupShuffleFunction final : public PopupBoosterFunction {};
class PopupUnlockParkingFunction final : public PopupBoosterFunction {};
// The revive's pop-up: shown in its own phase, PreLose, rather than opened over Play.
class ContinuePopupFunction final : public PopupBoosterFunction {};

// Free also for good once VIP for life was bought; the countdown group then stays as it was.
class PopupVipParkingFunction final : public PopupBoosterFunction {
  public:
    [[nodiscard]] bool IsFree() const override;
    void onEnable() override;
};

class CoinReduceDisplay final : public kerb::engine::Component {
  public:
    FeatureName featureName = FeatureName::SortGuest;
    kerb::engine::Handle<kerb::engine::Object> coinNormal;
    kerb::engine::Handle<kerb::engine::Object> coinReduce;
    kerb::engine::Handle<kerb::engine::Text> coinNormalTxt;
    kerb::engine::Handle<kerb::engine::Text> coinNormalReduceTxt;
    kerb::engine::Handle<kerb::engine::Text> coinReduceTxt;

    // Writes the plain cost and the reduced price.
    void start() override;
    // The reduced look while the coin-reduce offer runs, else the normal one.
    void UpdateDisplay();

  private:
    void writePrices();
    bool written_ = false;
};

} // namespace Game::Gameplay::Scripts::Ui
