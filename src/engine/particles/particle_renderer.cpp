/*
 * Each Draw phase this gathers the systems that have live particles, sorts them and draws them as
 * tinted, turned rectangles within the camera's frame. draw() settles camera, clip and order;
 * drawSystem() picks one texture for the whole system, then culls and draws particle by particle.
 * Particle systems are only read here, so what shows is the state their last step left.
 */
#include "engine/particles/particle_renderer.hpp"

#include "engine/draw/image.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/render/camera.hpp"

#include <algorithm>
#include <bit>
#include <cmath>

namespace kerb::engine {

namespace {

// The largest side asked of the art cache.
constexpr int maxRasterSide = 2048;

// Each side is rounded on its own, so 300 by 90 pixels asks for 512 by 128. The clamp must come
// before the cast, as a negative float has no defined unsigned value; 2048 is itself a power of
// two, so bit_ceil cannot pass the limit.
draw::Size rasterSize(glm::vec2 shown) {
    const auto side = [](float v) {
        const auto wanted =
            static_cast<unsigned>(std::clamp(std::ceil(v), 1.0F, static_cast<float>(maxRasterSide)));
        return static_cast<int>(std::bit_ceil(wanted));
    };
    return {side(shown.x), side(shown.y)};
}

} // namespace

ParticleRenderer::ParticleRenderer(World& world, draw::Renderer& renderer, draw::ArtCache& art,
                                   ParticleRendererOptions options)
    : world_(world), renderer_(renderer), rendererAlive_(renderer.watch()), art_(art), options_(options) {
    // The callback captures a watch on life_ beside the bare pointer, so a phase that runs after
    // this renderer is gone does nothing.
    world_.onPhase(
        Phase::Draw,
        [this, alive = life_.watch()] {
            if (alive) draw();
        },
        drawOrder);
}

const draw::Texture* ParticleRenderer::white() {
    // Built on first need and kept. While white_ is empty the caller gets null and skips the
    // system, and the next call tries again.
    if (!white_) {
        constexpr int side = 16;
        draw::Image square(side, side);
        for (int y = 0; y < side; ++y)
            std::fill(square.row(y), square.row(y) + side, 0xFFFFFFFFU);
        square.markDirty();
        white_ = draw::Texture::fromImage(renderer_, square);
    }
    return white_ ? &*white_ : nullptr;
}

void ParticleRenderer::draw() {
    // Reset ahead of the early returns, so a frame that draws nothing reports 0 and not the
    // previous count.
    drawn_ = 0;
    if (!rendererAlive_) return;
    Camera* camera = Camera::main(world_);
    if (camera == nullptr) return;
    camera->setScreenSize(renderer_.outputSize());
    const Viewport view = camera->viewport();
    if (view.frame().empty()) return;

    std::vector<ParticleSystem*> systems = world_.findAll<ParticleSystem>();
    std::erase_if(
        systems, [](const ParticleSystem* s) { return !s->isActiveAndEnabled() || s->particleCount() == 0; });
    std::stable_sort(systems.begin(), systems.end(), [](const ParticleSystem* a, const ParticleSystem* b) {
        return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer
                                                  : a->sortingOrder < b->sortingOrder;
    });
    renderer_.pushClip(view.frame());
    for (const ParticleSystem* s : systems)
        drawSystem(*s, view);
    renderer_.popClip();
}

void ParticleRenderer::drawSystem(const ParticleSystem& system, const Viewport& view) {
    const Sprite sprite = system.sprite.value_or(Sprite::whiteSquare());
    const glm::vec2 unit = sprite.worldSize() * view.pixelsPerUnit(); // pixels of a particle of size 1
    float largest = 0;
    for (const Particle& p : system.particles())
        largest = std::max(largest, system.currentSize(p));
    // The largest particle decides: if even its longer side is under half a pixel, no art is
    // requested.
    if (largest * std::max(unit.x, unit.y) < 0.5F) return;

    const draw::Texture* texture = nullptr;
    draw::TexturePtr art;
    if (sprite.art.empty()) {
        texture = white();
    } else {
        // With a unit of 100 by 50 pixels and a largest size of 1.3, this asks for 130 by 65,
        // rounded to 256 by 128.
        const draw::Size size = rasterSize(unit * largest);
        art = options_.waitForArt ? art_.get(sprite.art, size) : art_.request(sprite.art, size);
        texture = art.get();
    }
    if (texture == nullptr) return;

    const draw::Size screen = renderer_.outputSize();
    for (const Particle& p : system.particles()) {
        const glm::vec2 extent = unit * system.currentSize(p);
        const glm::vec2 centre = view.worldToPixel(glm::vec2(system.worldPosition(p)));
        // A square turned by 45 degrees reaches 0.707 of its side from the centre: 28.3 pixels for
        // a side of 40, within the 30 allowed here.
        const float reach = 0.75F * std::max(extent.x, extent.y); // covers the turned square's corners
        if (extent.x < 0.5F || centre.x + reach < 0 || centre.y + reach < 0 ||
            centre.x - reach > static_cast<float>(screen.width) ||
            centre.y - reach > static_cast<float>(screen.height))
            continue;
        const Color c = system.currentColor(p);
        draw::DrawOptions look;
        look.angle = -system.worldRotation(p); // the renderer turns clockwise
        // Opacity goes through look.alpha alone, so the tint is made opaque first.
        look.tint = c.withAlpha(1).toDraw();
        look.alpha = std::clamp(c.a, 0.0F, 1.0F);
        renderer_.draw(*texture, {centre.x - extent.x / 2, centre.y - extent.y / 2, extent.x, extent.y},
                       look);
        ++drawn_;
    }
}

} // namespace kerb::engine
