/*
 * Dresses a scene object in the current theme once, when it starts. It looks up the theme's entry
 * for its own kind, then applies a colour or a sprite depending on the entry's component type.
 */
#include "game/level/environment_object.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/text.hpp"
#include "game/level/theme_manager.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

void EnvironmentObject::start() {
    // Without a theme manager the object keeps the look it was built with.
    ThemeManager* themes = ThemeManager::Instance();
    if (!themes) return;
    const ThemeData& theme = themes->GetCurrentTheme();
    const EnvironmentObjectData* entry = theme.GetEnvironmentObjectData(EnvironmentObjectType);
    if (!entry) {
        spdlog::error("{}: theme {} has no entry for {}", object().name(), theme.DisplayName,
                      memberName(EnvironmentObjectType));
        return;
    }
    switch (entry->ComponentType) {
    case Scripts::ComponentType::Text:
        // The two label kinds are tested separately, so an object carrying both has both coloured.
        if (auto* label = object().get<kerb::engine::TextGraphic>()) label->color = entry->color;
        if (auto* label = object().get<kerb::engine::TextRenderer>()) label->color = entry->color;
        break;
    case Scripts::ComponentType::SpriteRenderer:
        if (!object().get<kerb::engine::SpriteRenderer>()) break;
        // An entry without a sprite means the theme does not show this object, so it is switched
        // off.
        if (entry->Sprite)
            SetSprite(entry->Sprite);
        else
            object().setActive(false);
        break;
    }
}

} // namespace Game::Gameplay::Scripts
