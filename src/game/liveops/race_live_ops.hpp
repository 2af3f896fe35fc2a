// The race: a one-time timed event against four simulated racers. Once the player plays at displayed
// level 15 or more, a race starts when play runs; every level won during the race moves the player one
// step and each simulated racer a step drawn from the won-level step table, toward the finish at 30. The
// race lasts `countdownTime` seconds of the device clock (local time). Reaching 30 in time completes it:
// the result pop-up shows the place, and places 1 to 3 get their coin reward in a gift box. Running out of
// time ends it with neither. The record lives under "race_live_ops" in the key-value save file and is
// never deleted, so a player gets one race per installation.
//
// The manager is the play scene's singleton, rebuilt with each load; whatever must last is read back from
// the save when it starts. The win sequence asks `CheckIfGetTicket` and then calls `OnLevelPassed` on every
// won level; the race button, pop-up and rows listen to its events.
//
// Stored state as it moves on:
//   no race (no key) -> running (record, time left) -> out of time (record, no time left; the finish
//   analytics once, "FinishLiveOpsRace" = 1) or -> completed with its result due (`LiveOpsCompleted`) ->
//   result seen (`LiveOpsCompleted` cleared as the gift box pays the prize, or as the result of a place
//   without one closes).
// A record that cannot be read leaves the race inactive for the scene: no countdown, no button, no result.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/routine/routine.hpp"
#include "game/liveops/live_ops_base.hpp"
#include "game/liveops/race_records.hpp"
#include "game/liveops/race_table.hpp"
#include "game/puzzle/game_events.hpp"

#include <optional>
#include <string_view>

namespace Game::LiveOps {

class SimpleCountdown;

class RaceLiveOps : public LiveOpsBase<RaceLiveOps> {
  public:
    static constexpr std::string_view ClassName = "RaceLiveOps";
    static constexpr std::string_view saveKey = "race_live_ops";
    // Preferences key of the completion flag (five underscores).
    static constexpr std::string_view CompleteKey = "_____race_liveops_complete";
    // The displayed level at which the race starts.
    static constexpr std::int32_t StartLevel = 15;

    // The race record in memory; empty until a race is read or started.
    std::optional<RaceLiveOpsData> saveData;
    // The tuning; when the table cannot be read the race stays inactive.
    std::optional<RaceTable> table;

    // Raised on each countdown tick.
    Gameplay::Scripts::GameEvent<> CountdownTimeUpdate;
    // Raised when the race's time is found to be over.
    Gameplay::Scripts::GameEvent<> LiveOpsOutOfTime;
    // Raised when a running race's countdown starts.
    Gameplay::Scripts::GameEvent<> LiveOpsActive;
    // Raised one frame after a new race has started.
    Gameplay::Scripts::GameEvent<> FirstActive;

    // The running countdown, or none.
    kerb::engine::Handle<SimpleCountdown> countdown;

    // The completion flag: 1 from the won level that completes the race until its prize is paid (or, for a
    // place without one, until the result pop-up closes). Setting it writes the preferences out at once.
    [[nodiscard]] static bool LiveOpsCompleted();
    static void LiveOpsCompleted(bool value);

    void awake() override;
    // The start-up sequence of each load of the play scene.
    void start() override;
    // On resume (paused false) the countdown catches up with the device clock.
    void onApplicationPause(bool paused) override;

    void InitEventAnalytics();
    // A new race: nothing when a record exists; otherwise the record with five racers, the countdown,
    // `FirstActive` one frame later and the start analytics.
    void StartLiveOps();
    // Four simulated racers with shuffled distinct names, then the player, all at 0 with order 100.
    void InitRacePlayerDatas();
    void SaveData();
    // Starts the countdown from the time left, or ends the race as out of time.
    void InitCountdown();
    // On resume: corrects a running countdown from the device clock, or ends the race as out of time.
    void UpdateCurrentCountdown();
    // The time left cut to whole seconds; 0 without a countdown.
    [[nodiscard]] std::int32_t GetCurrentCountdownTime() const;
    // Whether this won level earns a ticket: a race is saved, not completed, and its countdown runs.
    [[nodiscard]] bool CheckIfGetTicket() const;
    // A won level: moves the racers, sends the milestone, completes the race at 30 or sets the ticket.
    void OnLevelPassed();
    // Moves every racer not yet at the finish, in the current ranking order.
    void UpdateRaceData(RaceCondition& condition);
    // The racers in ranking order (stored back into the record).
    [[nodiscard]] const std::vector<RacePlayerData>& GetRacePlayerDatas();
    // The player's place, 0 = first; 4 without a player.
    [[nodiscard]] std::int32_t GetPositionOfPlayer();
    // The out-of-time end: once, unless completed.
    void LiveOpsFinish();
    // The reward of a place 0 to 2; none for the others or without a table.
    [[nodiscard]] const RaceLiveOpsReward* RewardOfPlace(std::int32_t place) const;

    // Seconds of the device's local date and time now.
    [[nodiscard]] std::int64_t LocalSecondsNow() const;

  private:
    // Time left from the record and the device clock; out of range (<= 0 or above the length) means over.
    [[nodiscard]] float RemainingTime() const;
    [[nodiscard]] bool TimeIsOver(float remaining) const;
    [[nodiscard]] bool IsRunning() const;
    void OnCountdownUpdate() { CountdownTimeUpdate.Invoke(); }
    void OnCountdownComplete() { LiveOpsOutOfTime.Invoke(); }
    kerb::engine::Routine CheckAutoShow();
    kerb::engine::Routine WaitToShowPopupComplete();
};

} // namespace Game::LiveOps
