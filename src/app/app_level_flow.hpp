// The level flow the app installs: every layer's flow (screens, live events,
// shop) with the services' calls on top. Until the win, revive and lose
// screens exist, the end of a level moves on by itself: a win or a loss loads
// the next "Gameplay" after a short pause, and a revive offer is declined.
#pragma once

#include "game/shop/shop_flow.hpp"

namespace kerb::engine {
class World;
}

namespace kerb::app {

class AppLevelFlow : public Game::Shop::ShopFlow {
  public:
    explicit AppLevelFlow(engine::World& world) : world_(world) {}
    void OpenWinUI() override;
    void OpenReviveUI() override;
    void OpenLoseUI() override;

  private:
    void reloadSoon();
    engine::World& world_;
};

} // namespace kerb::app
