// A picture drawn whole from a texture or from art, cropped to a rectangle of
// it (uvRect, fractions of the texture from its lower left), without sprite
// borders or fills: full-screen backgrounds cropped to the screen's shape.
#pragma once

#include "engine/draw/texture.hpp"
#include "engine/ui/graphic.hpp"

#include <string>

namespace kerb::engine {

class RawImage : public Graphic {
  public:
    // A texture someone made; when empty, `art` is rasterised to fit.
    draw::TexturePtr texture;
    std::string art;
    draw::Rect uvRect{0, 0, 1, 1};

    void draw(UIPainter& painter) const override;
};

} // namespace kerb::engine
