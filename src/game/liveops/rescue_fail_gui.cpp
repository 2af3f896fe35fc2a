#include "game/liveops/rescue_fail_gui.hpp"

#include "engine/ui/image.hpp"

namespace Game::LiveOps {

void FailRescueGui::start() {
    if (kerb::engine::Image* stand = hiddenImage.get()) stand->setEnabled(false);
}

} // namespace Game::LiveOps
