// A picture held by the renderer, ready to draw. It owns its SDL texture and
// releases it when destroyed, unless the renderer went first (which already
// freed it). Pixels arrive from an Image in premultiplied ARGB32; when the
// renderer cannot blend premultiplied pixels (SDL's software renderer), they are
// stored unpremultiplied instead, so a drawing looks the same on either.
#pragma once

#include "engine/core/life.hpp"
#include "engine/draw/geometry.hpp"

#include <cstddef>
#include <memory>
#include <optional>

struct SDL_Texture;

namespace kerb::engine::draw {

class Image;
class Renderer;

class Texture {
  public:
    // A texture of this size with undefined contents, to be filled by upload();
    // nothing when the renderer refuses it (too large, out of memory).
    static std::optional<Texture> create(Renderer& renderer, Size size);
    // A texture holding the whole image.
    static std::optional<Texture> fromImage(Renderer& renderer, const Image& image);

    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // Copies rows [firstRow, firstRow + rowCount) of an image of the same size.
    void upload(const Image& image, int firstRow, int rowCount);

    [[nodiscard]] Size size() const { return size_; }
    [[nodiscard]] int width() const { return size_.width; }
    [[nodiscard]] int height() const { return size_.height; }
    [[nodiscard]] std::size_t bytes() const {
        return static_cast<std::size_t>(size_.width) * size_.height * 4;
    }
    // Whether the stored pixels are premultiplied (and blended as such).
    [[nodiscard]] bool premultiplied() const { return premultiplied_; }
    [[nodiscard]] SDL_Texture* sdl() const { return texture_; }

  private:
    Texture(SDL_Texture* texture, Size size, bool premultiplied, Watch renderer);
    void release();

    SDL_Texture* texture_ = nullptr;
    Size size_;
    bool premultiplied_ = true;
    Watch renderer_;
};

using TexturePtr = std::shared_ptr<const Texture>;

} // namespace kerb::engine::draw
