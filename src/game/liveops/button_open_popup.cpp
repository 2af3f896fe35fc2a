#include "game/liveops/button_open_popup.hpp"

#include "framework/button.hpp"
#include "game/liveops/level_phase.hpp"

#include <spdlog/spdlog.h>

namespace Game::LiveOps {

using Gameplay::Scripts::GamePhase;

void ButtonOpenPopup::start() {
    auto* button = object().get<Vandrel::Button>();
    if (!button) {
        spdlog::error("{}: an open button needs a button on its object", object().name());
        return;
    }
    button->pointerClick.listen(lifeWatch(), [this] { OnButtonClicked(); });
}

void ButtonOpenPopup::OnButtonClicked() {
    if (!LevelIn(GamePhase::Play)) return;
    if (auto* hub = Gameplay::Scripts::GameEvents::Instance()) hub->OnShowPopup(popupType);
}

} // namespace Game::LiveOps
