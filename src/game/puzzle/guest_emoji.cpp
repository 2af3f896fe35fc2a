/*
 * Switches the object off `lifetime` seconds after each enabling, so a reused face is timed
 * afresh.
 */
#include "game/puzzle/guest_emoji.hpp"

#include "engine/core/object.hpp"
#include "framework/component_extensions.hpp"

namespace Game::Gameplay::Scripts {

void EmojiEffect::onEnable() {
    Vandrel::ComponentExtensions::DoAfterSeconds(*this, lifetime, [this] { object().setActive(false); });
}

} // namespace Game::Gameplay::Scripts
