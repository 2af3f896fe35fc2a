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
#include "engine/draw/worker_pool.hpp"

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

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
    float scale = 0;    // pixels of the picture per layout pixel
};

struct TextImage {
    TexturePtr texture; // none for an empty text
    Rect box;
    float fontSize = 0;
    // The picture's pixels per layout pixel: a stand-in from request() may
    // have been made at another scale than the one asked for.
    float scale = 0;
};

// UTF-8 text; invalid bytes show as replacement characters. Any thread.
RasterisedText rasteriseText(std::string_view text, const TextStyle& style, float scale);

// Texts by (text, style, scale), bounded in memory like the art.
//
// get() lays out and rasterises a text at once, on the calling thread: for
// measuring, screenshots, loading and tests. request() never does, since a big
// outlined title that shrinks to fit costs a few milliseconds: a text not yet
// made is rasterised on a worker thread, and until it is ready the same text
// in the same style at the nearest scale already made stands in (nothing the
// first time). Pictures the workers finished become textures on the next
// request, on the thread that draws.
class TextCache {
  public:
    TextCache(Renderer& renderer, std::size_t memoryBytes, unsigned workers = 1);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    [[nodiscard]] TextImage get(std::string_view text, const TextStyle& style, float scale);
    [[nodiscard]] TextImage request(std::string_view text, const TextStyle& style, float scale);
    // Blocks until the workers have finished all they were given; the next
    // request takes in the results.
    void waitForWorkers();
    // Texts still being rasterised.
    [[nodiscard]] std::size_t pending() const { return inFlight_.size(); }
    [[nodiscard]] std::size_t bytes() const { return cache_.bytes(); }

  private:
    struct Done {
        std::string key;
        std::string family; // the key without its scale
        RasterisedText raster;
    };
    void receive();
    TextImage store(const std::string& key, const std::string& family, const RasterisedText& raster);

    Renderer& renderer_;
    LruCache<std::string, TextImage> cache_;
    // The latest picture of each text and style at any scale, standing in while
    // the asked scale is made; bounded apart, as it shares the textures above.
    LruCache<std::string, TextImage> latest_;
    std::unordered_set<std::string> inFlight_;
    std::mutex inboxMutex_;
    std::vector<Done> inbox_; // filled by the workers
    WorkerPool workers_;      // last, so its threads stop before the rest goes
};

} // namespace kerb::engine::draw
