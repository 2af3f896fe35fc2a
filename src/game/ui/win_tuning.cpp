/*
 * Supplies the end-of-level tuning from the world's statics and overlays the JSON table on it.
 * Load works on a copy and stores it only after each value has been read, so the screens never see
 * a half-read table.
 */
#include "game/ui/win_tuning.hpp"

#include "engine/core/world.hpp"
#include "game/ui/asset_json.hpp"
#include "game/ui/settings_tuning.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

std::string ResultsTuning::StoreLink(kerb::engine::World& world) const {
    return AppStorePage(world, storePage);
}

ResultsTuning& ResultsTuning::Of(kerb::engine::World& world) {
    return world.statics<ResultsTuning>();
}

void ResultsTuning::Load(kerb::engine::World& world) {
    const std::optional<kerb::platform::Json> table = ReadAssetJson(world, File);
    if (!table) return;
    // Read into a copy, so that a table with a value of the wrong kind changes nothing.
    ResultsTuning t = Of(world);
    try {
        // A missing section becomes an empty object, so its reads fall back to the current values.
        // A table holding just a "rating" section with "storeMinStars" 5 changes that number from
        // 4 to 5 and leaves the button delay at 1.
        const kerb::platform::Json win = table->value("win", kerb::platform::Json::object());
        t.buttonDelaySeconds = win.value("buttonDelaySeconds", t.buttonDelaySeconds);
        t.coinCountSeconds = win.value("coinCountSeconds", t.coinCountSeconds);
        const kerb::platform::Json rating = table->value("rating", kerb::platform::Json::object());
        t.ratingAtLevels = rating.value("atLevels", t.ratingAtLevels);
        t.ratingFollowUpSeconds = rating.value("followUpSeconds", t.ratingFollowUpSeconds);
        t.storeMinStars = rating.value("storeMinStars", t.storeMinStars);
        t.storePage = rating.value("storePage", t.storePage);
    } catch (const kerb::platform::Json::exception& e) {
        spdlog::error("{}: {}", File, e.what());
        return;
    }
    Of(world) = std::move(t);
}

} // namespace Game::Gameplay::Scripts::Ui
