/*
 * Picks the play scene's theme record and instantiates its background at start. The record is
 * looked up before the try, so a missing table or theme leaves start as an exception.
 */
#include "game/level/theme_manager.hpp"

#include "engine/ui/layout.hpp"
#include "game/level/table_rows.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

const ThemeData& ThemeManager::GetCurrentTheme() {
    // The predicate is tested before it is called because calling an empty std::function throws.
    if (isNormalMode && !isNormalMode()) return GetThemeData(Scripts::ThemeType::Beach);
    ThemeType = Scripts::ThemeType::Default;
    return GetThemeData(ThemeType);
}

const ThemeData& ThemeManager::GetThemeData(Scripts::ThemeType type) const {
    return requireRow(themeTable.get(), "ThemeManager has no theme table").GetThemeDataByType(type);
}

void ThemeManager::start() {
    const kerb::engine::Prefab& background = GetCurrentTheme().BackgroundObject;
    if (!background) return;
    try {
        background.instantiate(world(), EnvironmentRoot.get());
    } catch (const kerb::engine::LayoutError& error) {
        spdlog::error("theme background {}: {}", background.name, error.what());
    }
}

} // namespace Game::Gameplay::Scripts
