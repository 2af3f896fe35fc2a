/*
 * Turns the rescue event's JSON into a RescueTable and checks it on the way. Load reads the asset
 * and hands it to FromJson, which builds the task groups, then the reward ladder, the lucky cones
 * and the rating levels. The small field readers give none for a bad value, and FromJson turns
 * that into one logged reason and no table, so a caller doesn't receive a half-filled one. Load
 * passes the task icons to the renderer's art only once a table has been accepted.
 */
#include "game/liveops/rescue_table.hpp"

#include "engine/render/graphics.hpp"
#include "game/liveops/table_picture.hpp"
#include "game/ui/asset_json.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Game::LiveOps {

using kerb::platform::Json;

namespace {

// Follows the number of task slots, but the message in FromJson spells out "five" and has to
// change along with it.
constexpr std::size_t MaxGroups = RescueLiveOpsData::Slots;
constexpr std::size_t MaxSteps = 5;

// A task icon without a size of its own.
constexpr glm::vec2 IconSize{120, 120};

// A whole number of at least `least` under `key`, or `fallback` when absent; none when wrong.
std::optional<std::int32_t> whole(const Json& j, std::string_view key, std::int32_t least,
                                  std::optional<std::int32_t> fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_number_integer()) return std::nullopt;
    const auto v = it->get<std::int64_t>();
    // The range is checked on 64 bits before narrowing: 3000000000 doesn't fit an int32 and gives
    // none instead of a wrapped number.
    if (v < least || v > INT32_MAX) return std::nullopt;
    return static_cast<std::int32_t>(v);
}

// A member by name from `names`, or `fallback` when absent; none for an unknown name.
template <class E, std::size_t N>
std::optional<E> named(const Json& j, std::string_view key, const std::array<std::string_view, N>& names,
                       std::optional<E> fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    if (!it->is_string()) return std::nullopt;
    const auto found = std::ranges::find(names, it->get<std::string>());
    if (found == names.end()) return std::nullopt;
    return static_cast<E>(found - names.begin());
}

// The lists below are read by place: `named` casts the index, so "Mystery" at index 2 becomes the
// TaskType of value 2. Reordering the names or the enum alone would silently change what existing
// tables mean.
constexpr std::array<std::string_view, 6> taskTypes = {"Color",  "Cone",     "Mystery",
                                                       "Garage", "Conveyor", "Lucky"};
constexpr std::array<std::string_view, 3> rewardTypes = {"Coin", "UnlockTheme", "UnlockParkingLot"};
constexpr std::array<std::string_view, 3> themes = {"Default", "Beach", "Halloween"};

// Builds one task, or gives none when a required field is missing or wrong; the caller's single
// message covers all these cases. `groupIcon` is used by a task without an "icon" key.
std::optional<Task> taskFrom(const Json& j, const std::optional<kerb::engine::Sprite>& groupIcon) {
    if (!j.is_object()) return std::nullopt;
    Task t;
    // With nullopt as the fallback an absent key ends like a wrong one, which is what makes these
    // fields required.
    const auto type = named<TaskType>(j, "taskType", taskTypes, std::nullopt);
    const auto count = whole(j, "taskConditionQty", 1, std::nullopt);
    const auto tickets = whole(j, "ticketReward", 0, std::nullopt);
    if (!type || !count || !tickets || !j.contains("description") || !j["description"].is_string())
        return std::nullopt;
    t.taskType = *type;
    t.taskConditionQty = *count;
    t.ticketReward = *tickets;
    t.description = j["description"].get<std::string>();
    if (t.taskType == TaskType::Color) {
        const auto color = named<ObjectColor>(
            j, "rescueGuestColor", Gameplay::Scripts::EnumNames<ObjectColor>::members, std::nullopt);
        // A color task must name a real color, so None is refused even when it is a known name.
        // Other task types don't read the key.
        if (!color || *color == ObjectColor::None) return std::nullopt;
        t.rescueGuestColor = *color;
    }
    t.taskIcon = j.contains("icon") ? PictureFrom(j["icon"], IconSize) : groupIcon;
    return t;
}

} // namespace

// Adds up the best task of each group: groups paying {20, 50} and {30, 10} give 50 + 30 = 80.
// Starting from 0 is enough because FromJson refuses a reward below 0.
std::int32_t RescueTable::MostTicketsOfOneLevel() const {
    std::int32_t most = 0;
    for (const TaskTable& g : taskGroups) {
        std::int32_t richest = 0;
        for (const Task& t : g.tasks)
            richest = std::max(richest, t.ticketReward);
        most += richest;
    }
    return most;
}

std::optional<RescueTable> RescueTable::FromJson(const Json& json) {
    const auto fail = [](const std::string& why) {
        spdlog::error("{}: {}", File, why);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("is not an object");
    RescueTable t;
    // An absent key yields a null Json, which fails the array test, so a missing list and a wrong
    // type share one message.
    const Json groups = json.value("taskGroups", Json());
    if (!groups.is_array() || groups.empty() || groups.size() > MaxGroups)
        return fail("needs one to five \"taskGroups\"");
    for (const Json& g : groups) {
        if (!g.is_object() || !g.contains("id") || !g["id"].is_string() || !g.contains("tasks") ||
            !g["tasks"].is_array() || g["tasks"].empty())
            return fail("each task group needs an \"id\" and at least one task");
        TaskTable group{.GroupId = g["id"].get<std::string>(), .tasks = {}};
        const std::optional<kerb::engine::Sprite> icon = PictureFrom(g.value("icon", Json()), IconSize);
        for (const Json& task : g["tasks"]) {
            std::optional<Task> made = taskFrom(task, icon);
            if (!made)
                return fail("a task of \"" + group.GroupId +
                            "\" needs a \"taskType\", a \"description\", a \"taskConditionQty\" above 0, "
                            "\"ticketReward\" not below 0 and, counting guests, a \"rescueGuestColor\"");
            group.tasks.push_back(std::move(*made));
        }
        // Runs once the group's tasks are all in, since they are numbered by their place.
        group.MatchIndex();
        // Compared with the groups already stored, before the move below empties this one. Rows
        // tell tasks apart by GroupId and TaskIndex, so a repeated id would let one group's
        // progress reach another group's row.
        if (std::ranges::any_of(t.taskGroups, [&](const TaskTable& o) { return o.GroupId == group.GroupId; }))
            return fail("two task groups are called \"" + group.GroupId + "\"");
        t.taskGroups.push_back(std::move(group));
    }
    const Json ladder = json.value("rescueRewards", Json());
    if (!ladder.is_array() || ladder.empty() || ladder.size() > MaxSteps)
        return fail("needs one to five \"rescueRewards\"");
    for (const Json& s : ladder) {
        if (!s.is_object()) return fail("a ladder step must be an object");
        const auto type = named<RewardType>(s, "rewardType", rewardTypes, std::nullopt);
        const auto require = whole(s, "requireTicket", 1, std::nullopt);
        // Coins and theme may be left out, yet a key that is present with a wrong value still
        // refuses the step.
        const auto coins = whole(s, "coinReward", 0, 0);
        const auto theme = named<ThemeType>(s, "themeReward", themes, ThemeType::Default);
        const auto final = s.value("isFinal", false);
        if (!type || !require || !coins || !theme)
            return fail("a ladder step needs a \"rewardType\" and a \"requireTicket\" above 0");
        // Equal steps are refused too: 100, 450, 450 fails at the third.
        if (!t.rescueRewards.empty() && *require <= t.rescueRewards.back().requireTicket)
            return fail("the ladder's \"requireTicket\" must rise from step to step");
        t.rescueRewards.push_back({*type, *require, *coins, *theme, final});
    }
    if (!t.rescueRewards.back().isFinal) return fail("the ladder's last step must be final");
    for (std::size_t i = 0; i + 1 < t.rescueRewards.size(); ++i)
        if (t.rescueRewards[i].isFinal) return fail("only the ladder's last step may be final");
    for (const Json& l : json.value("luckyCones", Json::array())) {
        const auto level = l.is_object() ? whole(l, "level", 1, std::nullopt) : std::nullopt;
        if (!level || !l.contains("cones") || !l["cones"].is_array())
            return fail("each \"luckyCones\" entry needs a \"level\" and its \"cones\"");
        for (const Json& c : l["cones"]) {
            if (!c.is_number_integer() || c.get<std::int64_t>() < 0 || c.get<std::int64_t>() > INT32_MAX)
                return fail("a lucky cone is a place in the level's cone list");
            // Entries for the same level add to one list, and an entry with empty "cones" leaves
            // no key in the map.
            t.luckyCones[*level].push_back(c.get<std::int32_t>());
        }
    }
    if (const auto it = json.find("rateLevels"); it != json.end()) {
        if (!it->is_array()) return fail("\"rateLevels\" is a list of displayed levels");
        // A given list replaces the default levels instead of adding to them, so an empty one
        // leaves no rating level.
        t.rateLevels.clear();
        for (const Json& l : *it) {
            if (!l.is_number_integer()) return fail("\"rateLevels\" is a list of displayed levels");
            t.rateLevels.push_back(l.get<std::int32_t>());
        }
    }
    return t;
}

std::optional<RescueTable> RescueTable::Load(kerb::engine::World& world) {
    const std::optional<Json> json = Gameplay::Scripts::Ui::ReadAssetJson(world, File);
    if (!json) return std::nullopt;
    std::optional<RescueTable> table = FromJson(*json);
    // Without a Graphics system the table is returned just the same and only the pictures are
    // skipped. A picture's path doubles as its name in the art.
    if (table)
        if (auto* graphics = world.findSystem<kerb::engine::Graphics>())
            for (const TaskTable& g : table->taskGroups)
                for (const Task& task : g.tasks)
                    if (task.taskIcon) graphics->art().addFile(task.taskIcon->art, task.taskIcon->art);
    return table;
}

} // namespace Game::LiveOps
