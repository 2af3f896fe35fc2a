// Interface text in the game's heavy type, laid out in the object's rectangle:
// wrapped to its width, aligned on nine points, optionally outlined and shrunk
// to fit. The text may carry the game's tags (<size=..>, <color=..>, <b>,
// <br>), which the text raster reads. `Text` is the engine's basic text and
// `RichText` the rich form; they draw alike but are separate parts, so code
// that looks for one does not find the other.
#pragma once

#include "engine/draw/text.hpp"
#include "engine/ui/graphic.hpp"

#include <string>

namespace kerb::engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextOutline {
    Color color{0, 0, 0, 1};
    float width = 0; // canvas units; 0 draws none
};

class TextGraphic : public Graphic {
  public:
    std::string text;
    float fontSize = 40;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    TextOutline outline;
    bool wrap = true;
    bool shrinkToFit = false;
    float minFontSize = 10;
    draw::Weight weight = draw::Weight::Black;

    // Where a text lands in the rectangle: the picture, and the box of its
    // lines, both in the object's units (y up, x and y the lower left corner).
    struct Placement {
        draw::TextImage image;
        draw::Rect picture;
        draw::Rect box;
    };
    [[nodiscard]] Placement place(UIPainter& painter, std::string_view shown) const;
    [[nodiscard]] draw::TextStyle style(const draw::Rect& rect) const;
    // Without wrapping or shrinking: for measuring a line.
    [[nodiscard]] draw::TextStyle lineStyle() const;

    void draw(UIPainter& painter) const override;

  private:
    // What was drawn last, shown again while a changed text is rasterised.
    mutable draw::TextImage shown_;
};

class Text final : public TextGraphic {};
class RichText final : public TextGraphic {};

// 0 left (or bottom), 0.5 middle, 1 right (or top).
[[nodiscard]] float horizontalAlign(TextAnchor a);
[[nodiscard]] float verticalAlign(TextAnchor a);

} // namespace kerb::engine
