// The tuning of the settings screen and the screens around it: the title taps that reveal the player id,
// the update gift's coins, the store page the update prompt opens, the sync scene's waits and the length of
// the leaderboard. Read from "tables/settings_screen.json" once per run; until then, and for keys the table
// lacks, the values below hold. The app's identifier that every store page names is the one setting
// "appIdentifier", so the update prompt and the rating request open the same app's page.
#pragma once

#include <string>
#include <string_view>

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts::Ui {

struct SettingsTuning {
    static constexpr std::string_view File = "tables/settings_screen.json";

    int userIdTaps = 7;
    int updateGiftCoins = 5000;
    std::string storeAppPageLink = "market://details?id=";
    double syncWaitSeconds = 1;
    int leaderboardRows = 8;

    // The store page of the app: the link with the app's identifier appended; empty when either is empty.
    [[nodiscard]] std::string StorePage(kerb::engine::World& world) const;

    // The run's values, read from the table on first use (a missing or damaged table is logged).
    [[nodiscard]] static const SettingsTuning& Of(kerb::engine::World& world);
};

// `page` with the app's identifier (the setting "appIdentifier") appended; empty when either is empty.
[[nodiscard]] std::string AppStorePage(kerb::engine::World& world, std::string_view page);

} // namespace Game::Gameplay::Scripts::Ui
