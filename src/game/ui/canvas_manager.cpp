#include "game/ui/canvas_manager.hpp"

#include "data/profile.hpp"
#include "engine/ui/canvas.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/popup_layouts.hpp"
#include "game/ui/ui_tuning.hpp"

namespace Game::Gameplay::Scripts::Ui {

void CanvasManager::awake() {
    SingletonComponent::awake();
    // The kit's pictures reach the world's art once it draws, whenever the types were registered.
    PopupLayouts::RegisterKit(world(), kerb::engine::LayoutRegistry::of(world()));
}

void CanvasManager::PanelCover(bool show) {
    if (kerb::engine::Object* cover = panel.get()) cover->setActive(show);
}

kerb::engine::Canvas* CanvasManager::canvas() const {
    return object().getInParent<kerb::engine::Canvas>();
}

void CanvasManager::start() {
    // During the first-level tutorial the booster buttons stay hidden until the scene is loaded again.
    if (kerb::engine::Object* group = buttonGroup.get())
        group->setActive(kerb::data::Profile::TutorialCompleted());
    if (activeTestTool)
        if (kerb::engine::Object* tool = testTool.get()) tool->setActive(true);
}

void CanvasManager::update() {
    if (activeTestTool) return;
    const Popup* settings = setting.get();
    if (!settings || settings->enableCount < UiTuning::Of(world()).testToolSettingsClosings) return;
    if (!RemoteValues::Of(world()).IsOn(RemoteDefaults::EnableTestTool)) return;
    if (kerb::engine::Object* tool = testTool.get()) tool->setActive(true);
    activeTestTool = true;
}

} // namespace Game::Gameplay::Scripts::Ui
