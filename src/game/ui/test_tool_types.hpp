// The layout types of the test tool and of the developers' small components: "TestTool" (its panel, level
// fields, auto-mode label, level-group and lose-group texts, step seconds), "TestToolLink" (the switched-off
// tool it links into the play screen's registry), "ButtonForceLoadRewardAd", "ShowLeaderboardButton", "Test"
// and "DemoScene".
#pragma once

namespace kerb::engine {
class LayoutRegistry;
}

namespace Game::Gameplay::Scripts::Ui {

void registerTestToolTypes(kerb::engine::LayoutRegistry& registry);

} // namespace Game::Gameplay::Scripts::Ui
