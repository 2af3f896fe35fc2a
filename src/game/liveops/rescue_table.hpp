// The rescue event's tuning, "tables/rescue.json" in the assets, read when the rescue manager is made:
// the task groups (one per task slot, each a chain of tasks), the reward ladder, and which cones of which
// levels carry a lucky item.
//
//   { "taskGroups": [ { "id": "RescueGuests", "icon": { "art": "art/ui/rescue/task_guests.svg",
//                                                       "size": [120, 120] },
//                       "tasks": [ { "taskType": "Color", "rescueGuestColor": "Blue", "taskConditionQty": 12,
//                                    "ticketReward": 20, "description": "Rescue 12 blue guests" }, ... ] },
//                     ... at most five groups ],
//     "rescueRewards": [ { "rewardType": "Coin", "requireTicket": 100, "coinReward": 300 },
//                        { "rewardType": "UnlockParkingLot", "requireTicket": 450 },
//                        { "rewardType": "UnlockTheme", "requireTicket": 1500, "themeReward": "Beach",
//                          "isFinal": true }, ... ascending, one to five steps ],
//     "luckyCones": [ { "level": 6, "cones": [0] }, ... ],
//     "rateLevels": [3, 10, 20] }
//
// A task's icon is its group's unless it names its own. The tasks are numbered by their place and carry
// their group's id. "cones" are places in the level file's cone list.
#pragma once

#include "engine/core/world.hpp"
#include "game/liveops/rescue_records.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Game::LiveOps {

struct RescueTable {
    static constexpr std::string_view File = "tables/rescue.json";

    std::vector<TaskTable> taskGroups;
    std::vector<RescueReward> rescueRewards;
    // The displayed levels at which a won level first asks for a rating.
    std::vector<std::int32_t> rateLevels = {3, 10, 20};
    // Per level number, the places in its cone list of the cones that carry a lucky item.
    std::map<std::int32_t, std::vector<std::int32_t>> luckyCones;

    // The largest gain of one settlement: every group's richest task completed in the same level (a
    // group fills one slot at a time).
    [[nodiscard]] std::int32_t MostTicketsOfOneLevel() const;

    // Reads the table from the world's assets and names its pictures with the world's art (when it draws).
    // None, with the reason logged naming the file, when it is missing or breaks a rule above: at most
    // five groups of at least one task, counts above 0, rewards not below 0, a ladder of one to five steps
    // in strictly ascending order whose last step is final.
    [[nodiscard]] static std::optional<RescueTable> Load(kerb::engine::World& world);
    [[nodiscard]] static std::optional<RescueTable> FromJson(const kerb::platform::Json& json);
};

} // namespace Game::LiveOps
