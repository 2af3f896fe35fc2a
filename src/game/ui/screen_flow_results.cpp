// The screens' side of the end of a level: the win screen with its race ticket flag, the revive offer and
// the failed screen, reached through the play screen's registry.
#include "game/ui/canvas_manager.hpp"
#include "game/ui/lose_ui.hpp"
#include "game/ui/screen_flow.hpp"
#include "game/ui/win_ui.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

namespace {

WinUi* winScreen() {
    WinUi* screen = CanvasManager::HasInstance() ? CanvasManager::Instance()->winUi.get() : nullptr;
    if (!screen) spdlog::error("the play screen has no win screen");
    return screen;
}

LoseUi* loseScreen() {
    LoseUi* screen = CanvasManager::HasInstance() ? CanvasManager::Instance()->loseUi.get() : nullptr;
    if (!screen) spdlog::error("the play screen has no revive and failed screens");
    return screen;
}

} // namespace

void ScreenFlow::SetWinTicket(bool hasTicket) {
    if (WinUi* screen = winScreen()) screen->hasTicket(hasTicket);
}

void ScreenFlow::OpenWinUI() {
    if (WinUi* screen = winScreen()) screen->OpenWinUI();
}

void ScreenFlow::OpenReviveUI() {
    if (LoseUi* screen = loseScreen()) screen->OpenReviveUI();
}

void ScreenFlow::OpenLoseUI() {
    if (LoseUi* screen = loseScreen()) screen->OpenLoseUI();
}

} // namespace Game::Gameplay::Scripts::Ui
