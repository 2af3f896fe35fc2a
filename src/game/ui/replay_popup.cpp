/*
 * Leads from the HUD's replay button through a confirmation to a failed level and a fresh gameplay
 * scene. On awake the confirmation puts its handle on the canvas manager and a ReplayButton on the
 * HUD part; a tap later finds the confirmation through that handle.
 */
#include "game/ui/replay_popup.hpp"

#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/layout.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "game/ui/canvas_manager.hpp"

namespace Game::Gameplay::Scripts::Ui {

namespace {

// The part of the HUD that opens the confirmation.
constexpr std::string_view HudReplayButton = "TopBar/replay";

} // namespace

void Replay::awake() {
    if (!CanvasManager::HasInstance()) return;
    CanvasManager& canvas = *CanvasManager::Instance();
    canvas.replayPopup = handle<Replay>();
    // A ReplayButton already on the part is kept, since a second one would listen to the same tap
    // again.
    if (kerb::engine::Object* button = kerb::engine::locatePart(canvas.object(), HudReplayButton))
        if (!button->get<ReplayButton>()) button->add<ReplayButton>();
}

void Replay::ReplayGame() {
    ConfirmThen([this] {
        // The confirmation closes without touching the time scale, so play would stay paused
        // unless it is set back here.
        world().time().timeScale = 1;
        kerb::data::Profile::FailLevel(true);
        if (Scripts::Gameplay::HasInstance()) Scripts::Gameplay::Instance()->SendEventLevelFailed();
        SavedPlayingLevel::CleanSaveData();
        world().loadScene(std::string(GameplaySceneName));
    });
}

void ReplayButton::start() {
    BindOpener(*this, [this] { OpenReplayPopup(); });
}

void ReplayButton::OpenReplayPopup() {
    if (CanvasManager::HasInstance())
        if (Replay* replay = CanvasManager::Instance()->replayPopup.get()) replay->ShowReplayPopup();
}

} // namespace Game::Gameplay::Scripts::Ui
