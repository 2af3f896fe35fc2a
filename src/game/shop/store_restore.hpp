// What a new install gets back from the purchase store. The store keeps the products the player owns for
// good; the game keeps what they grant in its own stores, and a new install (or a wiped data folder) has
// none of them. Of those stores the cloud copy carries the typed store and the key-value save file, but not
// the preferences, where the removal of advertisements lives: only the store can bring that back.
//
// So once per run, as soon as the store has loaded its products, the game asks it what the player owns, and
// grants each owned product's lasting part again: advertisements removed (for a product that removes them),
// the parking spaces, VIP for life, the boat. Coins are not given again, nor toasts shown. The offer that
// sold an owned product counts as shown (a state of 0 becomes 2), so that it does not activate again for
// something already bought. The grant waits for the key-value save file to load (the loading screen loads
// it), since VIP for life and the boat are kept there, and every store is on disk before it returns.
#pragma once

#include "engine/core/world.hpp"

#include <string>
#include <vector>

namespace Fennick2D::Scripts {

// The lasting grants of the owned products named by their store identifiers; unknown or consumable ones
// are passed over. Writes only what is not already granted. Needs the key-value save file loaded.
void GrantOwnedProducts(kerb::engine::World& world, const std::vector<std::string>& productIds);

// Asks the run's store for the owned products once it has loaded, and grants them once the key-value save
// file has loaded. Called once per run, after the store is installed.
void RestoreOwnedProducts(kerb::engine::World& world);

} // namespace Fennick2D::Scripts
