#include "app/app_level_flow.hpp"

#include "engine/core/world.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_scene.hpp"

namespace kerb::app {

namespace gs = Game::Gameplay::Scripts;

void AppLevelFlow::reloadSoon() {
    // Real time: the level's end may have stopped the game clock.
    auto& tweens = world_.system<engine::TweenSystem>().manager();
    tweens.delayedCall(
        1.5F, [w = &world_] { w->loadScene(std::string(gs::GameplaySceneName)); }, true);
}

void AppLevelFlow::OpenWinUI() {
    reloadSoon();
}
void AppLevelFlow::OpenLoseUI() {
    reloadSoon();
}

void AppLevelFlow::OpenReviveUI() {
    if (auto* g = world_.findFirst<gs::Gameplay>()) g->ChangeState(gs::GamePhase::Lose);
}

} // namespace kerb::app
