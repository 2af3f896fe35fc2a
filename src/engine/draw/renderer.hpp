// The drawing calls of a frame. Everything drawn is a texture: the art and
// text caches rasterise vector art once per size, and this copies it to the
// frame, placed in pixels (origin top left), turned, flipped, tinted and faded.
// Blending is premultiplied, so anti-aliased edges stay clean when scaled or
// turned. The frame is opaque, as a screen is; read it back or save it as PNG
// before present(). A renderer may be set to count only: it then takes every
// call as usual and passes none to SDL, so that a measurement of the game's
// own drawing code is not one of SDL's pixel filling.
#pragma once

#include "engine/core/life.hpp"
#include "engine/draw/color.hpp"
#include "engine/draw/geometry.hpp"
#include "engine/draw/image.hpp"
#include "engine/draw/texture.hpp"

#include <SDL_blendmode.h>
#include <SDL_render.h>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace kerb::engine::draw {

enum class Flip { None, Horizontal, Vertical, Both };

struct DrawOptions {
    // The part of the texture to draw, in its pixels; the whole by default.
    std::optional<PixelRect> source;
    // Degrees clockwise on screen, about the pivot.
    float angle = 0;
    // In pixels from the destination's top left; its centre by default.
    std::optional<Point> pivot;
    Flip flip = Flip::None;
    // Multiplies the texture's colour; its alpha multiplies the opacity too.
    Color tint;
    // Opacity from 0 to 1.
    float alpha = 1;
};

class Renderer {
  public:
    // Takes ownership of an SDL renderer; a Window makes one.
    explicit Renderer(SDL_Renderer* renderer);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // The frame's size in pixels.
    [[nodiscard]] Size outputSize() const;

    // Fills the whole frame, whatever the clip.
    void clear(Color color);
    void draw(const Texture& texture, const Rect& destination, const DrawOptions& options = {});
    // Triangles of a texture, their corners in pixels with colours and texture coordinates.
    void drawGeometry(const Texture& texture, std::span<const SDL_Vertex> vertices,
                      std::span<const int> indices);

    // Clips are nested: each one pushed is cut to the one below it.
    void pushClip(const PixelRect& area);
    void popClip();

    [[nodiscard]] Image readPixels() const;
    // The reason it failed, or nothing once the file is written.
    [[nodiscard]] std::optional<std::string> savePng(const std::filesystem::path& path) const;

    // Shows the frame and starts counting the next one's draw calls.
    void present();
    [[nodiscard]] int drawCalls() const { return drawCalls_; }
    [[nodiscard]] int lastFrameDrawCalls() const { return lastFrameDrawCalls_; }

    // Counting only: clearing, drawing and showing are counted and reach no pixel.
    void setCountingOnly(bool on) { countingOnly_ = on; }
    [[nodiscard]] bool countingOnly() const { return countingOnly_; }

    // False where SDL cannot blend premultiplied pixels (its software renderer);
    // textures then store straight alpha and blend the ordinary way.
    [[nodiscard]] bool premultipliedBlending() const { return premultiplied_; }
    static SDL_BlendMode premultipliedBlendMode();

    [[nodiscard]] SDL_Renderer* sdl() const { return renderer_; }
    // Reads as ended once this renderer is gone; textures watch it.
    [[nodiscard]] Watch watch() const { return life_.watch(); }

  private:
    void applyClip();

    SDL_Renderer* renderer_;
    bool premultiplied_ = false;
    bool countingOnly_ = false;
    std::vector<PixelRect> clips_;
    int drawCalls_ = 0;
    int lastFrameDrawCalls_ = 0;
    Life life_;
};

} // namespace kerb::engine::draw
