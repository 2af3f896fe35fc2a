// The level flow the app installs: every layer's flow (screens, live events,
// shop) with the services' calls on top: the level and mission analytics,
// the profile attributes, interstitials under their timing rules, and the
// highest-level leaderboard.
#pragma once

#include "game/shop/shop_flow.hpp"
#include "services/level_analytics.hpp"

namespace kerb::engine {
class World;
}

namespace kerb::app {

// What the level's analytics read of the level in play at the moment of a call.
[[nodiscard]] services::LevelFigures figuresOf(const Game::Gameplay::Scripts::Gameplay& gameplay);

class AppLevelFlow : public Game::Shop::ShopFlow {
  public:
    explicit AppLevelFlow(engine::World& world) : world_(world) {}

    void ResetDataAnalytic(Game::Gameplay::Scripts::Gameplay& gameplay) override;
    void SendEventLevelStart(Game::Gameplay::Scripts::Gameplay& gameplay) override;
    void SendEventLevelCompleted(Game::Gameplay::Scripts::Gameplay& gameplay) override;
    void SendEventLevelFailed(Game::Gameplay::Scripts::Gameplay& gameplay) override;
    void SendEventLevelRevive(Game::Gameplay::Scripts::Gameplay& gameplay,
                              Game::Gameplay::Scripts::AeReviveType reviveType) override;
    void UpdateCustomAttributes(std::string_view key, double value) override;
    void ShowInterstitial(std::string_view placement) override;
    void SubmitScore(std::int64_t score, SubmitDone done) override;

  private:
    engine::World& world_;
};

} // namespace kerb::app
