// The game mode, kept in the preferences under "current_game_mode". Normal is its only member and the only
// mode ever written; every rule that depends on the mode compares the current one with Normal.
#pragma once

#include <cstdint>
#include <string_view>

namespace Game::Gameplay::Scripts {

enum class GameMode : std::int32_t { Normal };

class GameModeManager {
  public:
    static constexpr std::string_view Key = "current_game_mode";

    // The stored mode (Normal when absent) of the current world's preferences.
    [[nodiscard]] static GameMode CurrentMode();
    // Stores the mode and saves the preferences at once.
    static void CurrentMode(GameMode mode);
    [[nodiscard]] static bool IsNormal() { return CurrentMode() == GameMode::Normal; }
};

} // namespace Game::Gameplay::Scripts
