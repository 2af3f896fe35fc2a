/*
 * Reads the race's tuning from its JSON asset and checks it before the race may use it. `Load`
 * fetches the text and hands it to `FromJson`, which stops with a logged reason at a broken rule,
 * so callers get a complete table or none. Once the table is accepted, `Load` registers the
 * gift-box pictures with the graphics system.
 */
#include "game/liveops/race_table.hpp"

#include "engine/render/graphics.hpp"
#include "game/liveops/table_picture.hpp"
#include "game/ui/asset_json.hpp"

#include <spdlog/spdlog.h>

namespace Game::LiveOps {

using kerb::platform::Json;

namespace {

// A gift box without a size of its own.
constexpr glm::vec2 GiftBoxSize{400, 400};

} // namespace

std::optional<RaceTable> RaceTable::FromJson(const Json& json) {
    const auto fail = [](const char* why) {
        spdlog::error("{}: {}", File, why);
        return std::nullopt;
    };
    // Must come first: the `value` calls below throw on anything but an object.
    if (!json.is_object()) return fail("is not an object");
    RaceTable t;
    if (const auto it = json.find("countdownTime"); it != json.end()) {
        // The range is checked in 64 bits before narrowing, so 3000000000 is refused instead of
        // wrapping to a negative length.
        if (!it->is_number_integer() || it->get<std::int64_t>() <= 0 || it->get<std::int64_t>() > INT32_MAX)
            return fail("\"countdownTime\" must be whole seconds above 0");
        t.countdownTime = it->get<std::int32_t>();
    }
    auto win =
        RaceCondition::FromJson(json.value("winLevelCondition", Json()), "race.json winLevelCondition");
    auto lose =
        RaceCondition::FromJson(json.value("loseLevelCondition", Json()), "race.json loseLevelCondition");
    // Tested after both tables are read, so faults in both are logged in one run. A missing table
    // arrives as null and is refused as not being an object.
    if (!win || !lose) return std::nullopt;
    t.winLevelCondition = std::move(*win);
    t.loseLevelCondition = std::move(*lose);
    const Json rewards = json.value("rewards", Json());
    if (!rewards.is_array() || rewards.size() != Places)
        return fail("needs \"rewards\" for places 1, 2 and 3");
    for (std::size_t i = 0; i < Places; ++i) {
        const Json& r = rewards[i];
        // `contains` has to precede the `[]` reads, since reading a missing key of a constant
        // object is undefined. A reward of 0 coins is accepted.
        if (!r.is_object() || !r.contains("reward") || !r["reward"].is_number_integer() ||
            r["reward"].get<std::int64_t>() < 0 || r["reward"].get<std::int64_t>() > INT32_MAX)
            return fail("each reward needs whole \"reward\" coins, not below 0");
        t.RaceLiveOpsRewards[i].reward = r["reward"].get<std::int32_t>();
        t.RaceLiveOpsRewards[i].giftBox = PictureFrom(r.value("giftBox", Json()), GiftBoxSize);
        // `Load` reads through `giftBox` without testing it and relies on this check.
        if (!t.RaceLiveOpsRewards[i].giftBox) return fail("each reward needs a \"giftBox\" {art, size}");
    }
    const Json names = json.value("names", Json());
    if (!names.is_array()) return fail("needs \"names\"");
    for (const Json& n : names) {
        if (!n.is_string() || n.get<std::string>().empty()) return fail("a name must be a text");
        t.names.push_back(n.get<std::string>());
    }
    // The player carries no name, so five racers need four.
    if (t.names.size() < RaceLiveOpsData::Racers - 1) return fail("needs a name for each of four racers");
    return t;
}

std::optional<RaceTable> RaceTable::Load(kerb::engine::World& world) {
    const std::optional<Json> json = Gameplay::Scripts::Ui::ReadAssetJson(world, File);
    if (!json) return std::nullopt;
    std::optional<RaceTable> table = FromJson(*json);
    // Without a graphics system the table is still returned; just the picture registration is
    // skipped.
    if (table)
        if (auto* graphics = world.findSystem<kerb::engine::Graphics>())
            for (const RaceLiveOpsReward& r : table->RaceLiveOpsRewards)
                graphics->art().addFile(r.giftBox->art, r.giftBox->art);
    return table;
}

} // namespace Game::LiveOps
