// Rewarded advertisements as the pop-ups over play ask for them. `RewardedAds` is the way to the game's
// advertisements (a test installs a form of its own on the world). `RewardedAdWait` asks on behalf of one
// pop-up and holds that pop-up still from the request until the advertisement has ended: its buttons do
// nothing meanwhile, so a reward that arrives late never meets a closed pop-up or a level that moved on,
// and the reward is handed over only while the pop-up is still open.
//
// `RewardBookkeeping` is what every earned reward of a booster or the revive records: the named event with
// the displayed level, one more rewarded advertisement on the profile, reported as a profile attribute.
#pragma once

#include "engine/core/life.hpp"
#include "game/puzzle/level_flow.hpp"

#include <functional>
#include <string_view>

namespace Game::Gameplay::Scripts::Ui {

class Popup;

class RewardedAds : public Installed<RewardedAds> {
  public:
    using Done = std::function<void(bool rewarded)>;

    // Shows one for `placement`; `done` hears on its close whether the reward was earned. False when none
    // could be shown (the advertisements then say so with their own toast and never call back).
    virtual bool Show(std::string_view placement, Done done);
    // An advertisement is on the screen.
    [[nodiscard]] virtual bool IsShowing() const;
};

class RewardedAdWait {
  public:
    // Asks for an advertisement for `popup`, unless one is awaited already; `onReward` runs when the
    // reward is earned and the pop-up is still open. False when nothing was asked for or none could show.
    bool Request(kerb::engine::World& world, Popup& popup, std::string_view placement,
                 std::function<void()> onReward);
    // An advertisement asked for has not ended yet.
    [[nodiscard]] bool Waiting() const { return waiting_; }
    // Once a frame: an advertisement that failed to show ends the wait without a call back.
    void Poll(kerb::engine::World& world);

  private:
    bool waiting_ = false;
    // Renewed with each request, so that a callback of an earlier one finds it ended.
    kerb::engine::Life request_;
};

// The bookkeeping of an earned reward: the JSON event `eventName` with {"level": displayed level}, the
// profile's `TotalRewardVideo` + 1, and the new total as the profile attribute "TotalRewardVideo".
void RewardBookkeeping(kerb::engine::World& world, std::string_view eventName);

} // namespace Game::Gameplay::Scripts::Ui
