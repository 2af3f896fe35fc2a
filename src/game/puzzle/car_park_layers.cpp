/*
 * Fills the engine's layer table with the car park's names on demand: the masks name first, the
 * index lookup only when a name is missing.
 */
#include "game/puzzle/car_park_layers.hpp"

#include <string>

namespace Game::Gameplay::Scripts::CarParkLayers {

void Name(kerb::engine::Layers& layers) {
    // A name that already has an index keeps it, so repeat calls change nothing.
    for (const auto& [name, index] : Indexes)
        if (layers.index(name) < 0) layers.setName(index, std::string(name));
}

int Index(kerb::engine::Layers& layers, std::string_view name) {
    if (layers.index(name) < 0) Name(layers);
    return layers.index(name);
}

kerb::engine::LayerMask WayCheck(kerb::engine::Layers& layers) {
    Name(layers);
    return layers.mask(Car, Obstacle);
}

kerb::engine::LayerMask Taps(kerb::engine::Layers& layers) {
    Name(layers);
    return layers.mask(Tap);
}

} // namespace Game::Gameplay::Scripts::CarParkLayers
