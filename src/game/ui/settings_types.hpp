// Registers the layout types of the settings and the screens around it: "Setting", "SettingButton",
// "ButtonOpenLeaderboard", "LeaderboardBoard", "SyncDataPopup", "HomeUiManager", "UpdateLatestGameVersion",
// "UpdateVersionGift", "CheckNewVersion" and "SyncDataScene".
#pragma once

namespace kerb::engine {
class LayoutRegistry;
}

namespace Game::Gameplay::Scripts::Ui {

void registerSettingsTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::Gameplay::Scripts::Ui
