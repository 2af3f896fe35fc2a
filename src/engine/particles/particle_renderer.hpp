// Draws the particles of every active, enabled particle system through the
// main camera, in the Draw phase just after the world's sprites (order 50), by
// sorting layer and order, then in the order the systems were made. A particle
// is its system's sprite (or a solid square) at its size, turn and colour; a
// system's art is asked of the art cache at one pixel size for all its
// particles, the largest any of them shows, rounded up to a power of two so
// that growing particles do not rasterise anew every frame. The game runs the
// same without it.
#pragma once

#include "engine/core/life.hpp"
#include "engine/core/world.hpp"
#include "engine/draw/art_cache.hpp"
#include "engine/draw/renderer.hpp"

#include <optional>

namespace kerb::engine {

class ParticleSystem;
class Viewport;

struct ParticleRendererOptions {
    // Rasterise missing art before drawing rather than skip it: for screenshots.
    bool waitForArt = false;
};

class ParticleRenderer final : public System {
  public:
    static constexpr int drawOrder = 50;

    ParticleRenderer(World& world, draw::Renderer& renderer, draw::ArtCache& art,
                     ParticleRendererOptions options = {});

    // Draws the particles now; the Draw phase calls it once a frame.
    void draw();
    // Particles drawn by the last draw.
    [[nodiscard]] int lastFrameParticles() const { return drawn_; }

  private:
    void drawSystem(const ParticleSystem& system, const Viewport& view);
    const draw::Texture* white();

    World& world_;
    draw::Renderer& renderer_;
    Watch rendererAlive_;
    draw::ArtCache& art_;
    ParticleRendererOptions options_;
    std::optional<draw::Texture> white_;
    int drawn_ = 0;
    Life life_;
};

} // namespace kerb::engine
