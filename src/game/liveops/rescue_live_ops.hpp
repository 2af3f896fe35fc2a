// The rescue event: a timed event with five task slots, tickets and a reward ladder. During a level the
// game's events (guests rescued by colour, cones broken, mystery cars revealed, cars out of garages and
// off belts, lucky items found) advance working copies of the tasks; only a won level settles them: the
// completed tasks pay their tickets and give way to the next task of their group, and the tickets climb
// the ladder (coins, one more parking space for good, a theme). Reaching the final step ends the event.
//
// The event lasts `LiveOpsConfig::RescueLiveOpsTime` seconds of the device's local clock from its stored
// start, and runs only while the remote switch "EnableHalloween" is 1. It resumes a stored event; the
// start of a new one exists (`StartLiveOps`) but nothing in the game calls it, so without a stored
// record the event stays off. Stored in the key-value save file:
//   "halloween_live_ops"            the record (rescue_records.hpp), written at once on every change;
//   "halloween_live_ops_start_time" the start, whole local seconds;
//   "halloween_live_ops_finished"   present once the final step was reached.
//
// The manager is the play scene's singleton, rebuilt with each load. The win sequence hands it the win
// (`OnLevelPassed`) while `TakesWin` holds; its pop-up opens at once and takes its picture of the tasks
// and tickets before the level is settled, then plays the changes. Ladder steps of another kind that one
// gain of tickets passes over behind the step due are not paid, so the ladder's steps lie further apart
// than a level or a ticket purchase can climb (the table's test holds it to that).
//
// Cones of the levels that the table names carry a lucky item while the switch is on: breaking one
// counts for the lucky tasks and flies the item from the cone to the event's button.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/routine/routine.hpp"
#include "framework/singleton_component.hpp"
#include "game/liveops/rescue_records.hpp"
#include "game/liveops/rescue_table.hpp"
#include "game/puzzle/game_events.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Game::LiveOps {

class SimpleCountdown;

class RescueLiveOps : public TovanCore::Base::SingletonComponent<RescueLiveOps> {
  public:
    static constexpr std::string_view ClassName = "RescueLiveOps";
    static constexpr std::string_view saveKey = "halloween_live_ops";
    static constexpr std::string_view startTimeKey = "halloween_live_ops_start_time";
    static constexpr std::string_view finishedKey = "halloween_live_ops_finished";
    static constexpr std::string_view SwitchKey = "EnableHalloween";
    // The pool name of the flying lucky item.
    static constexpr std::string_view LuckyItemPoolName = "LuckyItem";
    static constexpr std::size_t Slots = RescueLiveOpsData::Slots;
    // Seconds of real time before bought tickets are counted.
    static constexpr float PurchaseDelaySeconds = 1;
    // Coins paid in place of a parking space once the whole car park was bought.
    static constexpr std::int32_t FullCarParkCoins = 10000;

    Gameplay::Scripts::GameEvent<> CountdownTimeUpdate;
    Gameplay::Scripts::GameEvent<> LiveOpsOutOfTime;
    Gameplay::Scripts::GameEvent<> LiveOpsActive;
    Gameplay::Scripts::GameEvent<> FirstActive;

    kerb::engine::Handle<SimpleCountdown> countdown;
    // The groups, one per slot, and the ladder, ascending (from the table).
    std::vector<TaskTable> taskGroups;
    std::vector<RescueReward> rescueRewards;
    // The stored slots, and the working copies that the level's events advance.
    std::array<std::optional<Task>, Slots> currentTasks;
    std::array<std::optional<Task>, Slots> cachedTasks;
    // The follow-ups found by the last settlement.
    std::vector<Task> newTasks;
    std::int32_t currentTicket = 0;
    RescueState rescueState = RescueState::Normal;
    // The first step not reached when the scene started; none when every step was.
    std::optional<RescueReward> nextReward;
    RescueLiveOpsData saveData;

    // --- static queries (the world's stores and remote values) ---------------------------------------------
    // The switch is off, the window is over, or the event is finished.
    [[nodiscard]] static bool IsOutOfTimeOrFinished();
    // A record exists and its window is over (also when the clock stands before its start, or no start or
    // configuration exists).
    [[nodiscard]] static bool IsOutOfTime();
    [[nodiscard]] static bool IsStarted();
    [[nodiscard]] static std::int64_t startTime();
    static void startTime(std::int64_t seconds);
    [[nodiscard]] static bool isFinished();
    static void isFinished(bool value);
    // The window's length in seconds; 0 without a configuration.
    [[nodiscard]] static std::int32_t countdownTime();
    // Keeps the event off for the rest of this run.
    [[nodiscard]] static bool isForceTurnOff();

    // --- the scene ---------------------------------------------------------------------------------------
    // Reads the table, and when the event may run subscribes the task hooks to the hub.
    void awake() override;
    // Resumes a stored event (and marks the level's lucky cones).
    void start() override;
    void onApplicationPause(bool paused) override;

    [[nodiscard]] bool IsInit() const { return isInit_; }
    [[nodiscard]] std::int32_t CurrentTicket() const { return currentTicket; }
    [[nodiscard]] const std::optional<RescueReward>& NextReward() const { return nextReward; }
    [[nodiscard]] const std::vector<RescueReward>& RescueRewards() const { return rescueRewards; }
    [[nodiscard]] const std::vector<Task>& GetNewTasks() const { return newTasks; }
    [[nodiscard]] const std::array<std::optional<Task>, Slots>& GetCachedTasks() const { return cachedTasks; }
    [[nodiscard]] const std::array<std::optional<Task>, Slots>& GetCurrentTaskDatas() const {
        return currentTasks;
    }
    // Started, neither out of time nor finished, and resumed in this scene: the event takes the win.
    [[nodiscard]] bool TakesWin() const;
    // The won level: the rating request first at its levels, then the pop-up and the settlement.
    void OnLevelPassed();
    // Settles the won level's tasks, saves, and pays a reached step.
    void UpdateTasks();
    // Bought tickets: counted a second of real time later, once play runs, with the pop-up open.
    void AddTicketPermanently(std::int32_t ticketQty);

    [[nodiscard]] std::int32_t GetCurrentCountdownTime() const;
    // The ticket bar's fill, 0 to 1: a fifth per step, linear between steps.
    [[nodiscard]] float GetProgressOfTicket(std::int32_t ticketNumber) const;
    // The coins of the coin steps from the step due up to the tickets held.
    [[nodiscard]] std::int32_t GetCoinReward() const;
    [[nodiscard]] bool HasReward() const;
    void UpdateNextReward();
    [[nodiscard]] const Task* FindNextTask(std::string_view groupId, std::int32_t taskIndex) const;
    [[nodiscard]] const Task* FindTask(std::string_view groupId, std::int32_t taskIndex) const;

    void InitData();
    void SaveData();
    void LoadData();
    void InitCountdown();
    void UpdateCurrentCountdown();

    // --- facilities that nothing in the game calls -------------------------------------------------------
    // Waits for Play, then starts a new event.
    void CheckAutoShow();
    // A new event, unless one is stored: first tasks, the start time, the countdown, `FirstActive` a frame
    // later.
    void StartLiveOps();
    void OnLevelFailed();
    void ForceTurnOffLiveOps();
    void RunLiveOps() {}
    void CheckOutOfTimeOrFinished() {}

    // --- task hooks ----------------------------------------------------------------------------------------
    void OnGuestRescued(ObjectColor color, std::int32_t count);
    void OnMysteryCarDiscovered();
    void OnConeBroken(bool hasLuckyItem, glm::vec3 position);
    void OnGarageOut();
    void OnConveyorOut();

  private:
    // Adds `amount` to every cached task of `type` (and, for colour tasks, of `color`).
    void Advance(TaskType type, std::int32_t amount, ObjectColor color = ObjectColor::None);
    void CloneIntoCache();
    [[nodiscard]] std::optional<RescueReward> FirstStepAbove(std::int32_t tickets) const;
    // The reward step of a settlement or a purchase.
    void PayReward();
    void ShowPopupAndSettle();
    void MarkLuckyCones();
    void FlyLuckyItem(glm::vec3 conePosition);
    void OnCountdownUpdate() { CountdownTimeUpdate.Invoke(); }
    void OnCountdownComplete() { LiveOpsOutOfTime.Invoke(); }
    kerb::engine::Routine WaitPopupReadyToShow(std::int32_t ticketQty);
    kerb::engine::Routine WaitPlayThenStart();

    std::optional<RescueTable> table_;
    bool isInit_ = false;
};

} // namespace Game::LiveOps
