// What the revive pop-up needs to take payment: its price by the price rule, the rewarded advertisement
// it asks for with the wait that holds the pop-up still, the bookkeeping of an earned reward, and its own
// panel of the free-pass family.
//
// The price is the revive's cost in the level's cost table, or while the coin-reduce offer runs that cost
// times the table's reduce factor, computed in single precision and rounded to the nearest integer with
// halves going to the even one (18 for 25, 10 for 15, 35 for 50).
//
// `ContinuePopupFunction` shows the coin and advertisement buttons, or the free button while the one-hour
// pass runs, chosen each time it opens (a pass that ends while it is open leaves the free look until it
// opens again). Its buttons act only while it is open and no advertisement it asked for is still running:
// from the request until the advertisement has ended, so a reward that arrives late never meets a closed
// pop-up or a lost level, and the reward is handed over only while the pop-up is still open.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/life.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/ui/popup.hpp"

#include <cstdint>
#include <functional>
#include <string_view>

namespace kerb::engine {
class Text;
}

namespace Game::Gameplay::Scripts::Ui {

// The revive's cost in the level's cost table; 0, with the fault logged, without a level or a row.
[[nodiscard]] std::int32_t ReviveCost(kerb::engine::World& world);
// What a revive costs now.
[[nodiscard]] std::int32_t RevivePrice(kerb::engine::World& world);

// The way to the game's rewarded advertisements (a test installs a form of its own on the world).
class ReviveAds : public Installed<ReviveAds> {
  public:
    using Done = std::function<void(bool rewarded)>;
    // Shows one for `placement`; `done` hears on its close whether the reward was earned. False when none
    // could be shown (the advertisements then say so with their own toast and never call back).
    virtual bool Show(std::string_view placement, Done done);
    // An advertisement is on the screen.
    [[nodiscard]] virtual bool IsShowing() const;
};

// The bookkeeping of an earned reward: the JSON event `eventName` with {"level": displayed level}, the
// profile's `TotalRewardVideo` + 1 reported as the profile attribute, and `AeTotalRVsWatched` + 1.
void ReviveRewardBookkeeping(kerb::engine::World& world, std::string_view eventName);

class ContinuePopupFunction final : public Popup {
  public:
    // The paid buttons, the free button, and the pass countdown shown while the one-hour pass runs.
    kerb::engine::Handle<kerb::engine::Object> normal;
    kerb::engine::Handle<kerb::engine::Object> purchased;
    kerb::engine::Handle<kerb::engine::Object> timeRemainingGroup;
    kerb::engine::Handle<kerb::engine::Text> freeTimeRemaining;

    // Binds a button: it acts while the pop-up is open and no advertisement it asked for runs.
    void BindAction(std::string_view part, std::function<void()> action);
    // Asks for a rewarded advertisement, unless one is awaited already; `onReward` runs when the reward is
    // earned and the pop-up is still open. False when nothing was asked for or none could show.
    bool WatchAd(std::string_view placement, std::function<void()> onReward);
    [[nodiscard]] bool WaitingForAd() const { return waiting_; }

    // Chooses the panels.
    void onEnable() override;
    // An advertisement that failed to show ends the wait without a call back.
    void update() override;

  private:
    bool waiting_ = false;
    // Renewed with each request, so that a callback of an earlier one finds it ended.
    kerb::engine::Life request_;
};

} // namespace Game::Gameplay::Scripts::Ui
