/*
 * Pops a small element in, hides it again after a while and keeps one open at a time within a
 * pop-up. At start each element collects its siblings under the nearest pop-up ancestor, and Show
 * closes the others through ForceDeActivate.
 */
#include "game/liveops/scale_and_hide.hpp"

#include "framework/button.hpp"
#include "game/ui/popup.hpp"

namespace Game::LiveOps {

void ScaleAndHide::start() {
    if (Vandrel::Button* button = showOn.get()) button->pointerClick.listen(lifeWatch(), [this] { Show(); });
    _scaleAndHides.clear();
    kerb::engine::Object* root = &object();
    while (root && !root->get<Gameplay::Scripts::Ui::Popup>())
        root = root->parent();
    // Outside a pop-up the list stays empty, and Show then closes no others.
    if (!root) return;
    std::vector<ScaleAndHide*> found;
    root->collectInChildren(found, true);
    for (ScaleAndHide* s : found)
        _scaleAndHides.push_back(s->handle<ScaleAndHide>());
}

void ScaleAndHide::onDisable() {
    Node::onDisable();
    ForceDeActivate();
}

void ScaleAndHide::ForceDeActivate() {
    Vandrel::Node* shown = container.get();
    if (!shown) return;
    // Stopped first, so a pending hide can't cut short a later show.
    shown->StopTweens();
    shown->object().setActive(false);
}

void ScaleAndHide::Show() {
    Vandrel::Node* shown = container.get();
    if (!shown || shown->object().activeSelf()) return;
    shown->object().setActive(true);
    shown->SetScale(0);
    shown->Sequence({shown->Scale(0.3, 1).setEase(kerb::engine::Ease::OutBack)}).setUnscaled(true);
    // Runs alongside the pop-in, so the 2 seconds include its 0.3 and the element is hidden at
    // 2.15.
    shown
        ->Sequence({shown->Delay(2), shown->Scale(0.15, 0),
                    shown->Complete([shown] { shown->object().setActive(false); })})
        .setUnscaled(true);
    for (const auto& other : _scaleAndHides)
        if (ScaleAndHide* s = other.get(); s && s != this) s->ForceDeActivate();
}

} // namespace Game::LiveOps
