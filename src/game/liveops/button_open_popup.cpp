#include "game/liveops/button_open_popup.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"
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

void ButtonOpenPopup::lateUpdate() {
    auto* rect = object().get<kerb::engine::RectTransform>();
    const kerb::engine::Object* column = object().parent();
    if (!rect || !column) return;
    float below = 0;
    for (const kerb::engine::Object* sibling : column->children()) {
        if (sibling == &object()) break;
        if (!sibling->activeSelf()) continue;
        if (const auto* above = sibling->get<kerb::engine::RectTransform>())
            below += above->sizeDelta().y + columnGap;
    }
    if (rect->anchoredPosition().y != -below)
        rect->setAnchoredPosition(glm::vec2(rect->anchoredPosition().x, -below));
}

void ButtonOpenPopup::OnButtonClicked() {
    if (!LevelIn(GamePhase::Play)) return;
    if (auto* hub = Gameplay::Scripts::GameEvents::Instance()) hub->OnShowPopup(popupType);
}

} // namespace Game::LiveOps
