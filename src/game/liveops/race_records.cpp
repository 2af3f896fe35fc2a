/*
 * Turns the saved race into JSON text and back, moves the racers on a won level and works out who
 * is ahead. Reading rejects a faulty record as a whole, so a race that was read has five racers
 * with one player among them. Each simulated racer's step comes from a weighted draw, and a racer
 * that moves also takes an arrival order on its new step. Moving does not sort the list, so new
 * places appear with the next ranking.
 */
#include "game/liveops/race_records.hpp"

#include "engine/core/random.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Game::LiveOps {

using kerb::platform::Json;

namespace {

// Reads the member into `into` when present; false when present with the wrong kind.
template <class T> bool member(const Json& object, std::string_view key, T& into) {
    const auto it = object.find(key);
    if (it == object.end()) return true;
    // The kind is checked before the read because `get` would convert quietly, for example cutting
    // 3.5 to 3 for a whole-number member.
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) return false;
    } else {
        if (!it->is_number_integer()) return false;
    }
    into = it->get<T>();
    return true;
}

std::optional<RacePlayerData> racerFrom(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    RacePlayerData r;
    if (!member(j, "IsReal", r.IsReal) || !member(j, "LevelPassed", r.LevelPassed) ||
        !member(j, "Order", r.Order))
        return std::nullopt;
    // A missing name and a null one both leave `Name` empty, which `ToJson` writes back as null.
    if (const auto name = j.find("Name"); name != j.end() && !name->is_null()) {
        if (!name->is_string()) return std::nullopt;
        r.Name = name->get<std::string>();
    }
    return r;
}

bool isWholeNumberArray(const Json& j) {
    return j.is_array() && std::ranges::all_of(j, [](const Json& n) { return n.is_number_integer(); });
}

} // namespace

std::string RaceLiveOpsData::ToJson() const {
    Json racers = Json::array();
    for (const RacePlayerData& r : RacePlayerDatas)
        racers.push_back({{"IsReal", r.IsReal},
                          {"Name", r.Name ? Json(*r.Name) : Json(nullptr)},
                          {"LevelPassed", r.LevelPassed},
                          {"Order", r.Order}});
    return kerb::platform::dumpCompact(
        Json{{"StartTime", StartTime}, {"RacePlayerDatas", std::move(racers)}, {"IsCompleted", IsCompleted}});
}

std::optional<RaceLiveOpsData> RaceLiveOpsData::FromJson(std::string_view text) {
    const std::optional<Json> json = kerb::platform::parseJsonBounded(text);
    if (!json || !json->is_object()) return std::nullopt;
    RaceLiveOpsData data;
    if (!member(*json, "StartTime", data.StartTime) || !member(*json, "IsCompleted", data.IsCompleted))
        return std::nullopt;
    const auto racers = json->find("RacePlayerDatas");
    if (racers == json->end() || !racers->is_array()) return std::nullopt;
    for (const Json& j : *racers) {
        std::optional<RacePlayerData> r = racerFrom(j);
        if (!r) return std::nullopt;
        data.RacePlayerDatas.push_back(std::move(*r));
    }
    // The race is run, shown and rewarded for five racers with the player among them: anything else
    // cannot be played on.
    const auto players = std::ranges::count_if(data.RacePlayerDatas, &RacePlayerData::IsReal);
    if (data.RacePlayerDatas.size() != Racers || players != 1) return std::nullopt;
    return data;
}

// Stability decides the places while racers tie on both values: with all five at 0 and order 100
// they keep their list order, so a player listed last is fifth (index 4).
void RaceLiveOpsData::Rank() {
    std::ranges::stable_sort(RacePlayerDatas, [](const RacePlayerData& a, const RacePlayerData& b) {
        if (a.LevelPassed != b.LevelPassed) return a.LevelPassed > b.LevelPassed;
        return a.Order < b.Order;
    });
}

// Ranking rearranges the records inside the list, so a pointer taken from `Player()` before this
// call may point at another racer afterwards.
std::int32_t RaceLiveOpsData::PositionOfPlayer() {
    Rank();
    const auto it = std::ranges::find_if(RacePlayerDatas, &RacePlayerData::IsReal);
    return it == RacePlayerDatas.end() ? 4 : static_cast<std::int32_t>(it - RacePlayerDatas.begin());
}

void RaceLiveOpsData::UpdateRaceData(RaceCondition& condition, kerb::engine::Random& random) {
    // Must run after `LevelPassed` has changed, as it looks at the racers on the new step. With
    // orders 0 and 1 already there the newcomer gets 2; on an empty step it gets 0. Racers moving
    // on can leave gaps, which do not matter because ranking only compares orders.
    const auto reorder = [this](RacePlayerData& r) {
        std::int32_t order = 0;
        for (const RacePlayerData& x : RacePlayerDatas)
            if (&x != &r && x.LevelPassed == r.LevelPassed && x.Order != RacePlayerData::NotMoved)
                order = std::max(order, x.Order + 1);
        r.Order = order;
    };
    for (RacePlayerData& r : RacePlayerDatas) {
        // A finished racer keeps its order, so whoever reaches the finish later lines up behind
        // it.
        if (r.LevelPassed >= Finish) continue;
        if (r.IsReal) {
            ++r.LevelPassed;
            reorder(r);
            continue;
        }
        const std::int32_t step = condition.GetAdditionValue(random);
        // A racer at 29 drawing 2 stops at 30. All finishers therefore tie on steps, and their
        // arrival order alone decides the place.
        r.LevelPassed = std::min(r.LevelPassed + step, Finish);
        // Reordering after a draw of 0 could put a racer behind others on its step although it was
        // there first.
        if (step >= 1) reorder(r);
    }
}

RacePlayerData* RaceLiveOpsData::Player() {
    const auto it = std::ranges::find_if(RacePlayerDatas, &RacePlayerData::IsReal);
    return it == RacePlayerDatas.end() ? nullptr : &*it;
}

const RacePlayerData* RaceLiveOpsData::Player() const {
    const auto it = std::ranges::find_if(RacePlayerDatas, &RacePlayerData::IsReal);
    return it == RacePlayerDatas.end() ? nullptr : &*it;
}

// Each step is repeated as often as its weight: steps 0, 1, 2 with weights 3, 4, 3 give ten
// entries, so 1 comes up four times in ten. As the list is kept, changing the weights after the
// first draw has no effect until `listValue` is emptied.
std::int32_t RaceCondition::GetAdditionValue(kerb::engine::Random& random) {
    if (listValue.empty())
        for (std::size_t i = 0; i < additionValues.size(); ++i)
            for (std::int32_t n = 0; i < percent.size() && n < percent[i]; ++n)
                listValue.push_back(additionValues[i]);
    if (listValue.empty()) {
        spdlog::error("a race step table has no weight above 0");
        return 0;
    }
    return listValue[static_cast<std::size_t>(random.rangeExclusive(0, static_cast<int>(listValue.size())))];
}

std::optional<RaceCondition> RaceCondition::FromJson(const Json& json, std::string_view what) {
    const auto fail = [&](const char* why) {
        spdlog::error("{}: {}", what, why);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("is not an object");
    const auto values = json.find("additionValues");
    const auto weights = json.find("percent");
    if (values == json.end() || weights == json.end() || !isWholeNumberArray(*values) ||
        !isWholeNumberArray(*weights))
        return fail("needs \"additionValues\" and \"percent\" as lists of whole numbers");
    if (values->size() != weights->size()) return fail("has a weight for each step, no more and no fewer");
    RaceCondition c;
    c.additionValues = values->get<std::vector<std::int32_t>>();
    c.percent = weights->get<std::vector<std::int32_t>>();
    if (std::ranges::any_of(c.percent, [](std::int32_t w) { return w < 0; }))
        return fail("has a weight below 0");
    // This also turns away two empty lists, which pass the length check above.
    if (std::ranges::none_of(c.percent, [](std::int32_t w) { return w > 0; }))
        return fail("has no weight above 0");
    return c;
}

} // namespace Game::LiveOps
