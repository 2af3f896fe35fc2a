// A themed scene object: when it starts it takes the current theme's entry for its type and, by the
// entry's kind, colours its text labels (screen and world alike) or shows the entry's picture, hiding the
// object when the entry has none.
#pragma once

#include "framework/node.hpp"
#include "game/level/theme_table.hpp"

namespace Game::Gameplay::Scripts {

class EnvironmentObject : public Vandrel::Node {
  public:
    Scripts::EnvironmentObjectType EnvironmentObjectType = Scripts::EnvironmentObjectType::GuestCount;

    void start() override;
};

} // namespace Game::Gameplay::Scripts
