/*
 * Reads the settings screen's tuning table over a set of defaults that the world holds, and builds
 * store links from it. The first call of `Of` reads the table; later calls hand back the same
 * object, so a table changed during the run has no effect. `StorePage` joins the tuned link with
 * the app's identifier through `AppStorePage`.
 */
#include "game/ui/settings_tuning.hpp"

#include "engine/core/world.hpp"
#include "game/ui/asset_json.hpp"
#include "platform/local_stores.hpp"

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::platform::Json;

// A key that is absent or holds the wrong kind of value leaves `into` as it was: "userIdTaps"
// given as the string "9" keeps 7.
template <class T> void read(const Json& table, const char* key, T& into) {
    const auto it = table.find(key);
    if (it == table.end()) return;
    if constexpr (std::is_same_v<T, std::string>) {
        if (it->is_string()) into = it->get<std::string>();
    } else if (it->is_number()) {
        into = it->get<T>();
    }
}

struct Loaded {
    bool read = false;
    SettingsTuning values;
};

} // namespace

std::string AppStorePage(kerb::engine::World& world, std::string_view page) {
    const kerb::platform::Settings* settings = kerb::platform::LocalStores::Of(world).settings;
    const std::string identifier =
        settings ? settings->getString(kerb::platform::Settings::appIdentifierKey, "") : std::string();
    if (page.empty() || identifier.empty()) return {};
    return std::string(page) + identifier;
}

std::string SettingsTuning::StorePage(kerb::engine::World& world) const {
    return AppStorePage(world, storeAppPageLink);
}

const SettingsTuning& SettingsTuning::Of(kerb::engine::World& world) {
    Loaded& loaded = world.statics<Loaded>();
    if (loaded.read) return loaded.values;
    // Set before the read, so a missing table is tried once and not on every call.
    loaded.read = true;
    if (const std::optional<Json> table = ReadAssetJson(world, File)) {
        SettingsTuning& t = loaded.values;
        read(*table, "userIdTaps", t.userIdTaps);
        read(*table, "updateGiftCoins", t.updateGiftCoins);
        read(*table, "storeAppPageLink", t.storeAppPageLink);
        read(*table, "syncWaitSeconds", t.syncWaitSeconds);
        read(*table, "leaderboardRows", t.leaderboardRows);
    }
    return loaded.values;
}

} // namespace Game::Gameplay::Scripts::Ui
