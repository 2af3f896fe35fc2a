// The guest configuration table of a theme: the animation of the guests of each colour.
#pragma once

#include "game/level/level_enums.hpp"

#include <string>
#include <vector>

namespace Game::Gameplay::Scripts {

struct GuestInfoConfig {
    ObjectColor guestColor = ObjectColor::None;
    // The name of the guests' animation controller.
    std::string guestAnimation;
};

class GuestConfig {
  public:
    std::vector<GuestInfoConfig> GuestConfigs;

    // Throws TableError when the colour has no row.
    [[nodiscard]] const std::string& GetGuestAnimation(ObjectColor color) const;
};

} // namespace Game::Gameplay::Scripts
