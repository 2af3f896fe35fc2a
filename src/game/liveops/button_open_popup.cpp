/*
 * Wires an event button's tap to the pop-up hub and keeps the button in its place in the line. The
 * click listener is bound once at start, whereas the position is worked out again in every late
 * update, so showing or hiding a neighbour needs no notification. Derived buttons use the two
 * static helpers for their countdown and hop.
 */
#include "game/liveops/button_open_popup.hpp"

#include "engine/core/object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "framework/countdown_text.hpp"
#include "framework/node.hpp"
#include "game/liveops/level_phase.hpp"

#include <spdlog/spdlog.h>
#include <string>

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
    float offset = 0;
    // Sums only the shown siblings listed before this one: with a gap of 10 and lengths of 100 and
    // 80, the offset is 110 + 90 = 200, and a hidden sibling between them adds nothing.
    for (const kerb::engine::Object* sibling : column->children()) {
        if (sibling == &object()) break;
        if (!sibling->activeSelf()) continue;
        if (const auto* before = sibling->get<kerb::engine::RectTransform>())
            offset += Vandrel::LengthAlong(*before, direction) + columnGap;
    }
    Vandrel::PlaceAlong(*rect, direction, offset);
}

void ButtonOpenPopup::OnButtonClicked() {
    if (!LevelIn(GamePhase::Play)) return;
    if (auto* hub = Gameplay::Scripts::GameEvents::Instance()) hub->OnShowPopup(popupType);
}

void ButtonOpenPopup::ShowTimeLeft(kerb::engine::TextGraphic* text, std::int64_t seconds) {
    if (text) text->text = Vandrel::CountdownText(seconds);
}

void ButtonOpenPopup::Hop(Vandrel::Node* node, std::string_view name, double peak, double settleSeconds) {
    if (!node) return;
    node->StopTween(name);
    // A hop cut short may leave the node enlarged, so the next one starts from rest size.
    node->SetScale(1);
    node->Sequence({node->Scale(0.12, peak).setEase(kerb::engine::Ease::OutQuad),
                    node->Scale(settleSeconds, 1).setEase(kerb::engine::Ease::OutBounce),
                    node->Name(std::string(name))})
        .setUnscaled(true);
}

} // namespace Game::LiveOps
