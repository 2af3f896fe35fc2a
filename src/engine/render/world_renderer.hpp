// Draws the world: in the Draw phase (at order 0; the interface draws after
// it) it fills the screen outside the camera's frame with the bar colour and
// the frame with the background, then draws every active, enabled sprite and
// text of the loaded scenes through the main camera, in sorting order.
//
// Art is asked of the art cache at the exact pixel size it covers on screen,
// so it is crisp at any window size; while a new size rasterises, the nearest
// ready size stands in. Whoever owns the art cache pumps it once a frame, and
// whoever owns the window presents the frame after the Draw phase. Nothing of
// the game's state may depend on this: the game runs the same without it.
#pragma once

#include "engine/core/life.hpp"
#include "engine/core/world.hpp"
#include "engine/draw/art_cache.hpp"
#include "engine/draw/renderer.hpp"
#include "engine/draw/text.hpp"

#include <glm/glm.hpp>
#include <optional>

namespace kerb::engine {

class Camera;
class SpriteRenderer;
class TextRenderer;
struct Placement;

struct WorldRendererOptions {
    // Rasterise missing art before drawing rather than stand in for it: for
    // screenshots, where the picture must be complete.
    bool waitForArt = false;
    // The interface's reference layout for the camera's whole view; sizes in
    // text tags are its pixels.
    glm::vec2 layoutReference{1080.0F, 1920.0F};
};

// What one frame drew, for the benchmark. Draw calls include the background's.
struct RenderStats {
    int sprites = 0;
    int texts = 0;
    int drawCalls = 0;
};

class WorldRenderer final : public System {
  public:
    static constexpr int drawOrder = 0;

    WorldRenderer(World& world, draw::Renderer& renderer, draw::ArtCache& art, draw::TextCache& text,
                  WorldRendererOptions options = {});

    // Draws the world now; the Draw phase calls it once a frame.
    void draw();
    [[nodiscard]] const RenderStats& lastFrame() const { return stats_; }

    [[nodiscard]] WorldRendererOptions& options() { return options_; }

  private:
    void drawSprite(const SpriteRenderer& sprite, const Placement& at);
    void drawText(const TextRenderer& text, const Placement& at, float layoutPerUnit);
    draw::TexturePtr art(const std::string& id, glm::vec2 nativePixels, glm::vec2 shownPixels);
    // A white texture for solid rectangles; nothing if the renderer refused it.
    const draw::Texture* white();
    void fill(const draw::PixelRect& area, draw::Color color);

    World& world_;
    draw::Renderer& renderer_;
    Watch rendererAlive_;
    draw::ArtCache& art_;
    draw::TextCache& text_;
    WorldRendererOptions options_;
    std::optional<draw::Texture> white_;
    RenderStats stats_;
    Life life_;
};

} // namespace kerb::engine
