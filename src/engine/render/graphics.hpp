// The world's way to its pictures: the art and text caches and the frame's
// renderer, for code that registers generated art or warms the cache while a
// scene loads. Drawing itself stays with the renderers.
#pragma once

#include "engine/core/world.hpp"
#include "engine/draw/art_cache.hpp"
#include "engine/draw/renderer.hpp"
#include "engine/draw/text.hpp"

namespace kerb::engine {

class Graphics final : public System {
  public:
    Graphics(draw::Renderer& renderer, draw::ArtCache& art, draw::TextCache& text)
        : renderer_(renderer), art_(art), text_(text) {}
    [[nodiscard]] draw::Renderer& renderer() const { return renderer_; }
    [[nodiscard]] draw::ArtCache& art() const { return art_; }
    [[nodiscard]] draw::TextCache& text() const { return text_; }

  private:
    draw::Renderer& renderer_;
    draw::ArtCache& art_;
    draw::TextCache& text_;
};

} // namespace kerb::engine
