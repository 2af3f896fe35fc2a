// Pop-ups as data: the one builder of pop-ups from their layouts under "layouts/popups/", built into the
// pop-up layer of the play screen's canvas. The pop-up kit's pictures (card, title ribbon, chunky buttons,
// their nine-slice borders) are named in "art/ui/kit.json" and registered as sprites, so layouts name them
// ("kit.card"). Pictures a layout gives in place (an "art" file rather than a kit name) are registered with
// the world's art cache as the pop-up is built. A component finds its parts by name, and a part that is
// missing is an error naming the file. Files are read from the assets folder of the world's level source.
#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/layout.hpp"

#include <string_view>

namespace Game::Gameplay::Scripts::Ui {

class PopupLayouts {
  public:
    static constexpr std::string_view Folder = "layouts/popups";
    static constexpr std::string_view KitFile = "art/ui/kit.json";
    // The part of the play screen's canvas that pop-ups are built into.
    static constexpr std::string_view Layer = "Popups";

    // Registers the kit's pictures with the world's art (when it draws) and as sprites named "kit.<name>"
    // in `registry`, and reads the interface table. A missing kit is logged; layouts that name its sprites
    // then fail to load, naming the sprite.
    static void RegisterKit(kerb::engine::World& world, kerb::engine::LayoutRegistry& registry);

    // Builds "layouts/popups/<name>.json" under `parent`, or into the pop-up layer of the scene's
    // `CanvasManager` when none is given, and registers its pictures; the pop-up starts hidden. Throws
    // LayoutError naming the file.
    static kerb::engine::Object& Build(kerb::engine::World& world, std::string_view name,
                                       kerb::engine::Object* parent = nullptr);

    // The same as Build, giving the component of type T on the built root (an error naming the file when
    // absent).
    template <class T>
    static T& BuildAs(kerb::engine::World& world, std::string_view name,
                      kerb::engine::Object* parent = nullptr) {
        return kerb::engine::findPart<T>(Build(world, name, parent), "");
    }
};

} // namespace Game::Gameplay::Scripts::Ui
