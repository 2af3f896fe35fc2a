// The screens' side of the tap on a locked space: its unlock pop-up.
#include "game/ui/canvas_manager.hpp"
#include "game/ui/screen_flow.hpp"
#include "game/ui/special_function.hpp"

namespace Game::Gameplay::Scripts::Ui {

void ScreenFlow::OpenParkingPopup(ParkingSpace& space) {
    if (!CanvasManager::HasInstance()) return;
    if (SpecialFunction* boosters = CanvasManager::Instance()->specialFunction.get())
        boosters->OpenParkingPopup(space);
}

} // namespace Game::Gameplay::Scripts::Ui
