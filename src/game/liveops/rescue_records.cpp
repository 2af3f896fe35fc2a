/*
 * Writes tasks and the event's saved record as compact JSON, reads them back with checks, and
 * finds the follow-up of a task in its group. Both readers share the same field helpers: a missing
 * key keeps the default, while a bad value makes the whole read return none, so no half-filled
 * object gets out. The record holds each slot's task as plain text and does not parse it, so a
 * damaged task text shows up only when `Task::FromJsonString` is called on it.
 */
#include "game/liveops/rescue_records.hpp"

#include <array>

namespace Game::LiveOps {

using kerb::platform::Json;

namespace {

// Indexed by the enumerator's number, so the order must match `TaskType`. Its size is also the
// upper bound when a task is read: a new enumerator without a name here would be refused on load.
constexpr std::array<std::string_view, 6> taskTypeNames = {"Color",  "Cone",     "Mystery",
                                                           "Garage", "Conveyor", "Lucky"};
constexpr std::array<std::string_view, 3> rewardTypeNames = {"Coin", "UnlockTheme", "UnlockParkingLot"};

// Reads a whole-number member into `into` when present; false when present with another kind or out of
// the 32-bit range.
bool integer(const Json& object, std::string_view key, std::int32_t& into) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_number_integer()) return false;
    const auto v = it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX) return false;
    into = static_cast<std::int32_t>(v);
    return true;
}

// An enumeration stored as its number, which must name a member.
template <class E> bool member(const Json& object, std::string_view key, E& into, std::int32_t count) {
    // Starts from the value already in `into`, so a missing key leaves it as it was. With a count
    // of 6, a stored 5 is accepted and 6 is refused.
    std::int32_t n = static_cast<std::int32_t>(into);
    if (!integer(object, key, n) || n < 0 || n >= count) return false;
    into = static_cast<E>(n);
    return true;
}

// A null counts as missing here, while `integer` refuses it.
bool text(const Json& object, std::string_view key, std::string& into) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    into = it->get<std::string>();
    return true;
}

} // namespace

// `at` throws `std::out_of_range` for a value beyond the name table.
std::string_view memberName(TaskType type) {
    return taskTypeNames.at(static_cast<std::size_t>(type));
}

std::string_view memberName(RewardType type) {
    return rewardTypeNames.at(static_cast<std::size_t>(type));
}

// These keys must stay the same as in `FromJsonString`: a key renamed on one side only reads as
// missing and silently loads the default.
std::string Task::ToJsonString() const {
    return kerb::platform::dumpCompact(Json{{"TaskIndex", TaskIndex},
                                            {"GroupId", GroupId},
                                            {"taskType", static_cast<std::int32_t>(taskType)},
                                            {"ticketReward", ticketReward},
                                            {"description", description},
                                            {"rescueGuestColor", static_cast<std::int32_t>(rescueGuestColor)},
                                            {"taskConditionQty", taskConditionQty},
                                            {"currentQty", currentQty}});
}

std::optional<Task> Task::FromJsonString(std::string_view source) {
    const std::optional<Json> json = kerb::platform::parseJsonBounded(source);
    if (!json || !json->is_object()) return std::nullopt;
    const Json& j = *json;
    Task t;
    if (!integer(j, "TaskIndex", t.TaskIndex) || !text(j, "GroupId", t.GroupId) ||
        !member(j, "taskType", t.taskType, static_cast<std::int32_t>(taskTypeNames.size())) ||
        !integer(j, "ticketReward", t.ticketReward) || !text(j, "description", t.description) ||
        !member(j, "rescueGuestColor", t.rescueGuestColor, Gameplay::Scripts::kObjectColorCount) ||
        !integer(j, "taskConditionQty", t.taskConditionQty) || !integer(j, "currentQty", t.currentQty))
        return std::nullopt;
    return t;
}

const Task* TaskTable::FindNextTask(std::int32_t taskIndex) const {
    // Widened before adding, so the largest 32-bit index cannot overflow. In a group of three,
    // index 1 gives the task at 2 and index 2 gives none; -1 gives the first. The pointer goes
    // into `tasks` and lasts only until that vector changes.
    const std::int64_t next = static_cast<std::int64_t>(taskIndex) + 1;
    if (next < 0 || next >= static_cast<std::int64_t>(tasks.size())) return nullptr;
    return &tasks[static_cast<std::size_t>(next)];
}

// `FindNextTask` takes a task's index as its position, so run this again after tasks are
// reordered, added or removed.
void TaskTable::MatchIndex() {
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        tasks[i].TaskIndex = static_cast<std::int32_t>(i);
        tasks[i].GroupId = GroupId;
    }
}

std::string RescueLiveOpsData::ToJson() const {
    // Empty slots are written too, because a text's place in the array is its slot.
    Json slots = Json::array();
    for (const std::string& s : CurrentTaskStrings)
        slots.push_back(s);
    return kerb::platform::dumpCompact(Json{{"CurrentTicket", CurrentTicket}, {"CurrentTaskStrings", slots}});
}

std::optional<RescueLiveOpsData> RescueLiveOpsData::FromJson(std::string_view source) {
    const std::optional<Json> json = kerb::platform::parseJsonBounded(source);
    if (!json || !json->is_object()) return std::nullopt;
    RescueLiveOpsData data;
    if (!integer(*json, "CurrentTicket", data.CurrentTicket)) return std::nullopt;
    if (const auto it = json->find("CurrentTaskStrings"); it != json->end() && !it->is_null()) {
        // A shorter array leaves the remaining slots empty; a sixth entry refuses the whole
        // record.
        if (!it->is_array() || it->size() > Slots) return std::nullopt;
        for (std::size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) return std::nullopt;
            data.CurrentTaskStrings[i] = (*it)[i].get<std::string>();
        }
    }
    return data;
}

} // namespace Game::LiveOps
