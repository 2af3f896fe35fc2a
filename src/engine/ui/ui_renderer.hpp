// Draws the interface over the world in the frame's drawing phase: canvases in
// sorting order, each clipped to the frame, its objects in hierarchy order,
// each graphic in its colour times the opacity of the groups above it, inside
// the masks above it. Nothing is drawn for a subtree whose groups leave it no
// opacity.
#pragma once

#include "engine/core/world.hpp"
#include "engine/ui/ui_painter.hpp"

namespace kerb::engine {

namespace draw {
class ArtCache;
class Renderer;
class TextCache;
} // namespace draw

// After the world's sprites.
inline constexpr int kUiDrawOrder = 100;

class UIRenderer final : public System {
  public:
    UIRenderer(World& world, draw::Renderer& renderer, draw::ArtCache& art, draw::TextCache& text);

    // Rasterise art at once rather than show the nearest ready size.
    void setWaitForArt(bool wait) { painter_.waitForArt = wait; }

    // The drawing-phase step; the world calls it.
    void draw();

  private:
    World& world_;
    draw::Renderer& renderer_;
    UIPainter painter_;
};

} // namespace kerb::engine
