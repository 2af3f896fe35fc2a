// Texts drawn in the world at their object's transform, in the game's heavy
// type: the words may carry the game's rich-text tags, whose sizes are pixels
// of the interface's reference layout, the same scale the interface uses. The
// text's box is placed on the object's origin by its alignment.
//
// Two parts carry the same state and draw alike: WorldText, the rich world
// text, and TextMesh, the plain 3D text that some objects carry instead.
#pragma once

#include "engine/draw/text.hpp"
#include "engine/render/color.hpp"
#include "engine/render/drawable.hpp"

#include <string>

namespace kerb::engine {

enum class VerticalAlign { Top, Middle, Bottom };

class TextRenderer : public Drawable {
  public:
    std::string text;
    // The height of the type in world units.
    float fontSize = 1;
    Color color;
    // In world units; none at 0.
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    draw::Align align = draw::Align::Centre;
    VerticalAlign verticalAlign = VerticalAlign::Middle;

  private:
    friend class WorldRenderer;
    // What was drawn last, shown again while a changed text is rasterised.
    mutable draw::TextImage shown_;
};

class WorldText final : public TextRenderer {};
class TextMesh final : public TextRenderer {};

} // namespace kerb::engine
