// Joins the engine's modules that must not know each other: animation reaches
// pictures, feedback reaches sound and the device, through what the app sets
// on the world's statics here.
#pragma once

namespace kerb::engine {
class World;
namespace audio {
class SoundManager;
}
} // namespace kerb::engine

namespace kerb::platform {
class Device;
}

namespace kerb::app {

void installEngineServices(engine::World& world, engine::audio::SoundManager& sound,
                           platform::Device& device);

} // namespace kerb::app
