// Text rasterised with Pango and cairo in the game's heavy type, kept as
// textures like the art. A text may carry the game's rich-text tags (see
// markup.hpp). Sizes and widths are in pixels of the 1080 x 1920 reference
// layout; the caller gives the scale (pixels per layout pixel) it draws at, and
// the texture is made at that pixel size so it stays sharp.
#pragma once

#include "engine/draw/color.hpp"
#include "engine/draw/geometry.hpp"
#include "engine/draw/image.hpp"
#include "engine/draw/lru_cache.hpp"
#include "engine/draw/texture.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kerb::engine::draw {

class Renderer;

enum class Weight { ExtraBold, Black };
enum class Align { Left, Centre, Right };

// A soft shadow under the text.
struct Shadow {
    Point offset;
    float blur = 0;
    Color color;
};

struct TextStyle {
    std::string family = "M PLUS 2";
    Weight weight = Weight::Black;
    float size = 0; // to be given; nothing is drawn at 0
    Color fill;
    // Drawn under the fill, so the letters keep their full shape.
    float outlineWidth = 0;
    Color outline{0, 0, 0, 255};
    std::optional<Shadow> shadow;
    Align align = Align::Centre;
    // Lines wrap at this width when above 0 and `wrap` is set.
    float maxWidth = 0;
    float maxHeight = 0;
    bool wrap = true;
    // Makes the text smaller, down to minSize, until it fits maxWidth and
    // maxHeight (those above 0), rather than let it overflow. Never ellipsised.
    bool shrinkToFit = false;
    float minSize = 1;
};

// A text as pixels. `box` is the text's own box (its lines, or the wrapping
// width) in layout pixels, placed relative to the picture's top left: outline,
// shadow and overhanging letters may reach outside it.
struct RasterisedText {
    Image image;
    Rect box;
    float fontSize = 0; // after any shrinking, in layout pixels
};

struct TextImage {
    TexturePtr texture; // none for an empty text
    Rect box;
    float fontSize = 0;
};

// UTF-8 text; invalid bytes show as replacement characters. Any thread.
RasterisedText rasteriseText(std::string_view text, const TextStyle& style, float scale);

// Texts by (text, style, scale), bounded in memory like the art.
class TextCache {
  public:
    TextCache(Renderer& renderer, std::size_t memoryBytes);

    [[nodiscard]] TextImage get(std::string_view text, const TextStyle& style, float scale);
    [[nodiscard]] std::size_t bytes() const { return cache_.bytes(); }

  private:
    Renderer& renderer_;
    LruCache<std::string, TextImage> cache_;
};

} // namespace kerb::engine::draw
