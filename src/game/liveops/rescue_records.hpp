// The rescue event's records: a task (what it counts, how far it got, the tickets it pays), a task group
// with its follow-up order, a step of the reward ladder, and the saved record of a running event.
//
// The saved record is the JSON object {"CurrentTicket": n, "CurrentTaskStrings": [five texts]}; each text
// is the JSON object of the task in that slot, or "" for an empty slot. A task's JSON holds "TaskIndex",
// "GroupId", "taskType", "ticketReward", "description", "rescueGuestColor", "taskConditionQty" and
// "currentQty" in this order, enumerations as numbers; its icon is not stored (the group gives it back on
// load). Readers ignore keys they do not know and keep the defaults of missing ones.
#pragma once

#include "engine/render/sprite.hpp"
#include "game/level/level_enums.hpp"
#include "game/level/theme_table.hpp"
#include "platform/json_io.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Game::LiveOps {

using Gameplay::Scripts::ObjectColor;
using Gameplay::Scripts::ThemeType;

// What a task counts.
enum class TaskType : std::int32_t { Color, Cone, Mystery, Garage, Conveyor, Lucky };
// What a ladder step pays.
enum class RewardType : std::int32_t { Coin, UnlockTheme, UnlockParkingLot };
// Why the rescue pop-up opens: from the button, after a won level, after a lost level.
enum class RescueState : std::int32_t { Normal, Win, Lose };

[[nodiscard]] std::string_view memberName(TaskType type);
[[nodiscard]] std::string_view memberName(RewardType type);

struct Task {
    // Position of the task in its group, and the group's id.
    std::int32_t TaskIndex = 0;
    std::string GroupId;
    // Never stored; restored from the group.
    std::optional<kerb::engine::Sprite> taskIcon;
    TaskType taskType = TaskType::Color;
    std::int32_t ticketReward = 0;
    std::string description;
    // For colour tasks: the guest colour counted.
    ObjectColor rescueGuestColor = ObjectColor::None;
    std::int32_t taskConditionQty = 0;
    std::int32_t currentQty = 0;

    [[nodiscard]] Task Clone() const { return *this; }
    [[nodiscard]] bool IsComplete() const { return currentQty >= taskConditionQty; }
    [[nodiscard]] std::string ToJsonString() const;
    // None for text that is not a task object, or a field of the wrong kind.
    [[nodiscard]] static std::optional<Task> FromJsonString(std::string_view text);
};

// One task group: its tasks in order, one after the other in the group's slot.
struct TaskTable {
    // The group's id (the name the table gives it).
    std::string GroupId;
    std::vector<Task> tasks;

    // The task after `taskIndex`, or none at the end of the group.
    [[nodiscard]] const Task* FindNextTask(std::int32_t taskIndex) const;
    // Numbers the tasks by position and gives each the group's id.
    void MatchIndex();
};

struct RescueReward {
    RewardType rewardType = RewardType::Coin;
    // The ticket count that reaches the step.
    std::int32_t requireTicket = 0;
    std::int32_t coinReward = 0;
    ThemeType themeReward = ThemeType::Default;
    bool isFinal = false;
};

struct RescueLiveOpsData {
    static constexpr std::size_t Slots = 5;

    std::int32_t CurrentTicket = 0;
    std::array<std::string, Slots> CurrentTaskStrings;

    [[nodiscard]] std::string ToJson() const;
    // None for text that is not such a record.
    [[nodiscard]] static std::optional<RescueLiveOpsData> FromJson(std::string_view text);
};

} // namespace Game::LiveOps
