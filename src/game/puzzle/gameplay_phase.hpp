// The phases of a level in play. Every screen and pop-up drives them through `Gameplay::ChangeState`; the
// car park, the cars and the guests act only in Play. Stored as its integer value.
#pragma once

#include "game/level/enum_names.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace Game::Gameplay::Scripts {

enum class GamePhase : std::int32_t { Init, Play, Pause, Win, PreLose, Lose };

template <> struct EnumNames<GamePhase> {
    static constexpr std::string_view type = "GamePhase";
    static constexpr std::array<std::string_view, 6> members = {"Init", "Play",    "Pause",
                                                                "Win",  "PreLose", "Lose"};
};

} // namespace Game::Gameplay::Scripts
