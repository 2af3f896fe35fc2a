/*
 * Turns a pop-up's JSON layout into a hidden object tree under a given parent or the play screen's
 * canvas, and prepares what such layouts refer to. RegisterKit has to run on a registry before a
 * layout that names kit sprites is loaded from it.
 */
#include "game/ui/popup_layouts.hpp"

#include "engine/ui/layout_art.hpp"
#include "game/ui/asset_json.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/sprite_list.hpp"
#include "game/ui/ui_tuning.hpp"

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::engine::LayoutError;
using kerb::engine::Object;

} // namespace

void PopupLayouts::RegisterKit(kerb::engine::World& world, kerb::engine::LayoutRegistry& registry) {
    UiTuning::Load(world);
    RegisterSpriteList(world, registry, KitFile, "kit.");
}

Object& PopupLayouts::Build(kerb::engine::World& world, std::string_view name, Object* parent) {
    const std::filesystem::path file = AssetsOf(world) / Folder / (std::string(name) + ".json");
    if (!parent) {
        if (!CanvasManager::HasInstance())
            throw LayoutError(file.string(), {}, "there is no play screen canvas to build the pop-up into");
        parent = &kerb::engine::findPartObject(CanvasManager::Instance()->object(), Layer);
    }
    Object& root =
        kerb::engine::Layout::load(file, kerb::engine::LayoutRegistry::of(world)).build(world, parent);
    kerb::engine::registerLayoutArt(world, root);
    // The tree is hidden only once it is whole and its art is registered, so the caller receives a
    // finished pop-up to open.
    root.setActive(false);
    return root;
}

} // namespace Game::Gameplay::Scripts::Ui
