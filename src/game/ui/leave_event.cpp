/*
 * Connects the leave-event button to its confirmation through the canvas manager: the confirmation
 * registers there in `awake`, and the button looks it up at each tap, doing nothing when none is
 * registered.
 */
#include "game/ui/leave_event.hpp"

#include "engine/core/world.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/ui/canvas_manager.hpp"

namespace Game::Gameplay::Scripts::Ui {

void ConfirmExitLiveOps::awake() {
    if (CanvasManager::HasInstance())
        CanvasManager::Instance()->confirmExitLiveOps = handle<ConfirmExitLiveOps>();
}

void ConfirmExitLiveOps::ConfirmButtonClicked() {
    ConfirmThen([this] {
        // Set before the load, so that the leave button of the new scene finds the normal mode in
        // `start` and hides itself.
        GameModeManager::CurrentMode(GameMode::Normal);
        world().time().timeScale = 1;
        world().loadScene(std::string(GameplaySceneName));
    });
}

void ExitLiveOpsButton::start() {
    // In the normal mode the button switches itself off and binds no tap.
    if (GameModeManager::IsNormal()) {
        object().setActive(false);
        return;
    }
    BindOpener(*this, [this] { OpenPopup(); });
}

void ExitLiveOpsButton::OpenPopup() {
    if (CanvasManager::HasInstance())
        if (ConfirmExitLiveOps* confirm = CanvasManager::Instance()->confirmExitLiveOps.get())
            confirm->Show();
}

} // namespace Game::Gameplay::Scripts::Ui
