/*
 * Reads booster costs and tuning numbers from a JSON asset and turns them into prices and coin
 * payments. Of loads the table on first use and keeps it in the world's statics. FeaturePrice
 * looks up the cost and passes it through ReducedCost while the offer runs, and PayWithCoins
 * charges the result. The price labels use the same two functions, so the label and the charge
 * follow one rule.
 */
#include "game/ui/booster_table.hpp"

#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/ui/asset_json.hpp"

#include <cmath>
#include <optional>
#include <spdlog/spdlog.h>
#include <string>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::platform::Json;

struct Loaded {
    BoosterTable table;
    bool read = false;
};

template <class T> void read(const Json& table, const char* key, T& into) {
    // An absent key or a value that is not a number leaves `into` as it was, so the struct's
    // default stands: without "coinReduceFactor" the factor stays 0.7.
    if (const auto it = table.find(key); it != table.end() && it->is_number()) into = it->get<T>();
}

// A row's feature by its member name; none (logged) for another text.
std::optional<FeatureName> featureNamed(const Json& name) {
    // The position in `members` is cast straight to the enum, so the names must stand in the order
    // of the enumerators, counted from 0.
    if (name.is_string())
        for (std::size_t i = 0; i < EnumNames<FeatureName>::members.size(); ++i)
            if (EnumNames<FeatureName>::members[i] == name.get<std::string>())
                return static_cast<FeatureName>(i);
    spdlog::error("{}: {} names no feature", BoosterTable::File, name.dump());
    return std::nullopt;
}

void load(kerb::engine::World& world, BoosterTable& into) {
    const std::optional<Json> file = ReadAssetJson(world, BoosterTable::File);
    if (!file) return;
    read(*file, "coinReduceFactor", into.coinReduceFactor);
    read(*file, "guestNeedSort", into.guestNeedSort);
    read(*file, "shuffleFlashes", into.shuffleFlashes);
    read(*file, "shuffleFlashSeconds", into.shuffleFlashSeconds);
    const auto rows = file->find("features");
    // The single settings were read before this test, so they hold even when the list is missing.
    if (rows == file->end() || !rows->is_array()) {
        spdlog::error("{}: has no \"features\" list", BoosterTable::File);
        return;
    }
    for (const Json& row : *rows) {
        const std::optional<FeatureName> name = featureNamed(row.value("featureName", Json()));
        const auto cost = row.find("cost");
        // A bad row is skipped and the rest are kept. featureNamed has already logged a bad name,
        // so only a bad cost is logged here.
        if (!name || cost == row.end() || !cost->is_number_integer() || cost->get<std::int64_t>() < 0) {
            if (name) spdlog::error("{}: {} has no cost of 0 or more", BoosterTable::File, memberName(*name));
            continue;
        }
        into.specialFeatureConfig.features.push_back({*name, cost->get<std::int32_t>()});
    }
}

} // namespace

const BoosterTable& BoosterTable::Of(kerb::engine::World& world) {
    Loaded& loaded = world.statics<Loaded>();
    if (!loaded.read) {
        // Set before loading, so a failed read is not tried again on every call.
        loaded.read = true;
        load(world, loaded.table);
    }
    return loaded.table;
}

std::int32_t FeatureCost(const SpecialFeatureTable& table, FeatureName feature) {
    if (const FeatureInfo* row = table.GetSpecialFeature(feature)) return row->cost;
    spdlog::error("the cost table has no row for {}", memberName(feature));
    return 0;
}

std::int32_t ReducedCost(std::int32_t cost, float factor) {
    // Single precision, as the offer's labels show it; nearbyint rounds halves to the even integer.
    const float reduced = static_cast<float>(cost) * factor;
    // 0.7F lies slightly below 0.7, yet 25 * 0.7F lands on exactly 17.5 as a float and rounds to
    // the even 18. In double precision the product would stay under 17.5 and give 17.
    return static_cast<std::int32_t>(std::nearbyint(reduced));
}

std::int32_t FeaturePrice(kerb::engine::World& world, FeatureName feature) {
    const BoosterTable& table = BoosterTable::Of(world);
    const std::int32_t cost = FeatureCost(table.specialFeatureConfig, feature);
    return Perks::Of(world).IsCoinReduce() ? ReducedCost(cost, table.coinReduceFactor) : cost;
}

bool PayWithCoins(kerb::engine::World& world, FeatureName feature) {
    const std::int32_t price = FeaturePrice(world, feature);
    if (kerb::data::Profile::CoinAmount() < price) {
        LevelFlow::Of(world).ShowMessage("Not enough coin", 1.5F);
        return false;
    }
    // The check above keeps the new balance from falling below 0: 100 coins at a price of 18 leave
    // 82.
    kerb::data::Profile::CoinAmount(static_cast<std::int64_t>(kerb::data::Profile::CoinAmount()) - price);
    return true;
}

} // namespace Game::Gameplay::Scripts::Ui
