// The play scene's keeper of themes: which theme is current, the records of all of them, and the current
// theme's background, built when the scene starts. Play is always in the game mode Normal, which always
// uses the Default theme; any other mode would use Beach.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "framework/singleton_component.hpp"
#include "game/level/theme_table.hpp"

#include <functional>
#include <memory>
#include <string_view>

namespace Game::Gameplay::Scripts {

class ThemeManager : public TovanCore::Base::SingletonComponent<ThemeManager> {
  public:
    static constexpr std::string_view ClassName = "ThemeManager";

    // Set by the scene that makes the manager.
    std::shared_ptr<const ThemeTable> themeTable;
    Scripts::ThemeType ThemeType = Scripts::ThemeType::Default;
    // Where the background is built; the scene root when empty.
    kerb::engine::Handle<kerb::engine::Object> EnvironmentRoot;
    // Whether the game is in the mode Normal; the game-mode keeper sits above this layer, so the scene
    // plugs it in. Unset reads as Normal, the only mode the game ever sets.
    std::function<bool()> isNormalMode;

    // In Normal: makes Default current and gives its record. In any other mode: the Beach record, the
    // current type left as it is. Throws TableError without a table or without the record.
    [[nodiscard]] const ThemeData& GetCurrentTheme();
    [[nodiscard]] const ThemeData& GetThemeData(Scripts::ThemeType type) const;

    // Builds the current theme's background under the environment root. A background that cannot be
    // built is logged and the scene goes on without it.
    void start() override;
};

} // namespace Game::Gameplay::Scripts
