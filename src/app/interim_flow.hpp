// The level flow the app installs until the win, revive and lose screens
// exist: the screens' calls (toasts, tutorial, sounds) go to the screens, and
// the end of a level moves on by itself: a win or a loss loads the next
// "Gameplay" after a short pause, and a revive offer is declined.
#pragma once

#include "game/ui/screen_flow.hpp"

namespace kerb::engine {
class World;
}

namespace kerb::app {

class InterimFlow final : public Game::Gameplay::Scripts::Ui::ScreenFlow {
  public:
    explicit InterimFlow(engine::World& world) : world_(world) {}
    void OpenWinUI() override;
    void OpenReviveUI() override;
    void OpenLoseUI() override;

  private:
    void reloadSoon();
    engine::World& world_;
};

} // namespace kerb::app
