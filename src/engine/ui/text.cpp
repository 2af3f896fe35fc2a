/*
 * Turns a string and its settings into a rasterised picture and finds where that picture sits in
 * the object's rectangle. Drawing asks the painter for an image in the computed style, aligns the
 * box of lines, then derives the picture's rectangle from that box. The last finished image is
 * kept between draws, so a changed text leaves no gap while its picture is made.
 */
#include "engine/ui/text.hpp"

#include "engine/ui/ui_painter.hpp"

namespace kerb::engine {

// The anchors run in rows from the top, left to right.
float horizontalAlign(TextAnchor a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5F;
}
float verticalAlign(TextAnchor a) {
    const int row = static_cast<int>(a) / 3;
    // Rows count downwards but the result counts upwards: MiddleRight is 5, so row 1 and 0.5;
    // LowerLeft is 6, so row 2 and 0.
    return 1 - static_cast<float>(row) * 0.5F;
}

draw::TextStyle TextGraphic::lineStyle() const {
    draw::TextStyle s;
    s.weight = weight;
    s.size = fontSize;
    // Opacity is applied as the text is drawn, so fading it makes no new picture.
    s.fill = color.withAlpha(1).toDraw();
    s.outlineWidth = outline.width;
    s.outline = outline.color.toDraw();
    const float h = horizontalAlign(alignment);
    s.align = h == 0 ? draw::Align::Left : (h == 1 ? draw::Align::Right : draw::Align::Centre);
    s.wrap = false;
    return s;
}

draw::TextStyle TextGraphic::style(const draw::Rect& rect) const {
    draw::TextStyle s = lineStyle();
    s.wrap = wrap;
    if (wrap || shrinkToFit) s.maxWidth = rect.width;
    if (shrinkToFit) {
        s.maxHeight = rect.height;
        s.shrinkToFit = true;
        s.minSize = minFontSize;
    }
    return s;
}

TextGraphic::Placement TextGraphic::place(UIPainter& painter, std::string_view shown) const {
    const draw::Rect& rect = painter.node().rect;
    Placement p;
    p.image = painter.text(shown, style(rect));
    if (p.image.texture)
        shown_ = p.image;
    else if (shown_.texture)
        p.image = shown_;
    const draw::Rect& box = p.image.box;
    const float left = rect.x + (rect.width - box.width) * horizontalAlign(alignment);
    // Middle alignment of a 40 high box in a 100 high rectangle at y 0 gives 100 - 60 * 0.5 = 70,
    // so the box spans 30 to 70.
    const float top = rect.y + rect.height - (rect.height - box.height) * (1 - verticalAlign(alignment));
    p.box = {left, top - box.height, box.width, box.height};
    if (p.image.texture && p.image.scale > 0) {
        const float w = static_cast<float>(p.image.texture->width()) / p.image.scale;
        const float h = static_cast<float>(p.image.texture->height()) / p.image.scale;
        // The box's x and y are its offset from the picture's top left corner, so the picture
        // starts that much further left and higher.
        p.picture = {left - box.x, top + box.y - h, w, h};
    }
    return p;
}

void TextGraphic::draw(UIPainter& painter) const {
    if (text.empty()) {
        // Forgets the old picture, or the next text would show it while being rasterised.
        shown_ = {};
        return;
    }
    const Placement p = place(painter, text);
    if (!p.image.texture) return;
    // The colour is in the picture; the look's tint and the opacity are applied here.
    painter.quad(p.image.texture.get(), p.picture, std::nullopt,
                 {lookTint.r, lookTint.g, lookTint.b, color.a * lookTint.a});
}

} // namespace kerb::engine
