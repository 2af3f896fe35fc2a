// The recipe of the play scene "Gameplay": its background preparation (the level file read and checked,
// the scene's art warmed in the cache), run a step a frame so that a loading screen can hold the scene at
// 90 %, and its build from the layout "layouts/gameplay.json". The app registers it once per world after
// setting the level source, whose assets folder the layout, tables and art are read from.
#pragma once

#include <memory>
#include <string_view>

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts {

struct ThemeTable;

inline constexpr std::string_view GameplaySceneName = "Gameplay";
inline constexpr std::string_view GameplayLayoutFile = "layouts/gameplay.json";

void registerGameplayScene(kerb::engine::World& world);

// The theme table the scene's preparation read; empty before, or when it could not be read.
[[nodiscard]] std::shared_ptr<const ThemeTable> GameplaySceneThemes(kerb::engine::World& world);

} // namespace Game::Gameplay::Scripts
