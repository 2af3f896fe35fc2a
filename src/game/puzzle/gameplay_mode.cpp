/*
 * Keeps the game mode as an integer in the current world's preferences, looking the store up
 * afresh on each call.
 */
#include "game/puzzle/gameplay_mode.hpp"

#include "engine/core/world.hpp"
#include "platform/local_stores.hpp"

namespace Game::Gameplay::Scripts {

namespace {

kerb::platform::Preferences* preferences() {
    kerb::engine::World* world = kerb::engine::World::current();
    return world ? kerb::platform::LocalStores::Of(*world).preferences : nullptr;
}

} // namespace

GameMode GameModeManager::CurrentMode() {
    const kerb::platform::Preferences* prefs = preferences();
    // With no current world or no preferences the result is 0, which is Normal.
    return static_cast<GameMode>(prefs ? prefs->getInt(Key, 0) : 0);
}

void GameModeManager::CurrentMode(GameMode mode) {
    kerb::platform::Preferences* prefs = preferences();
    if (!prefs) return;
    prefs->setInt(Key, static_cast<int>(mode));
    prefs->save();
}

} // namespace Game::Gameplay::Scripts
