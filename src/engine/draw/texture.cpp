/*
 * Makes SDL textures from premultiplied pixels and stores them in the form their renderer can
 * blend. create() asks the renderer once whether it blends premultiplied pixels and records the
 * answer, so the blend mode and each later upload() agree. Every texture also carries a watch on
 * its renderer, which upload() and release() check before they touch the SDL handle. Moving
 * empties the source's handle, so a single object frees it.
 */
#include "engine/draw/texture.hpp"

#include "engine/draw/image.hpp"
#include "engine/draw/renderer.hpp"

#include <SDL.h>
#include <algorithm>
#include <spdlog/spdlog.h>
#include <utility>
#include <vector>

namespace kerb::engine::draw {

namespace {

// Premultiplied ARGB back to straight ARGB, for renderers that blend straight alpha.
void unpremultiply(const std::uint32_t* from, std::uint32_t* to, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t p = from[i];
        const std::uint32_t a = p >> 24;
        // Alpha 0 would divide by zero below, and alpha 255 would leave the pixel as it is, so
        // neither goes through the division.
        if (a == 0 || a == 255) {
            to[i] = a == 0 ? 0 : p;
            continue;
        }
        // Adding a / 2 rounds to the nearest value: a channel of 64 at alpha 128 gives (64 * 255 +
        // 64) / 128 = 128. The cap at 255 keeps a channel larger than its alpha from spilling into
        // its neighbour's bits.
        const auto channel = [&](int shift) {
            const std::uint32_t c = (p >> shift) & 0xFFU;
            return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) << shift;
        };
        to[i] = (a << 24) | channel(16) | channel(8) | channel(0);
    }
}

} // namespace

Texture::Texture(SDL_Texture* texture, Size size, bool premultiplied, Watch renderer)
    : texture_(texture), size_(size), premultiplied_(premultiplied), renderer_(std::move(renderer)) {}

std::optional<Texture> Texture::create(Renderer& renderer, Size size) {
    if (size.width <= 0 || size.height <= 0) return std::nullopt;
    SDL_Texture* texture = SDL_CreateTexture(renderer.sdl(), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, size.width, size.height);
    if (texture == nullptr) {
        spdlog::error("cannot make a {}x{} texture: {}", size.width, size.height, SDL_GetError());
        return std::nullopt;
    }
    const bool premultiplied = renderer.premultipliedBlending();
    SDL_SetTextureBlendMode(texture,
                            premultiplied ? Renderer::premultipliedBlendMode() : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return Texture(texture, size, premultiplied, renderer.watch());
}

std::optional<Texture> Texture::fromImage(Renderer& renderer, const Image& image) {
    auto texture = create(renderer, image.size());
    if (texture) texture->upload(image, 0, image.height());
    return texture;
}

void Texture::upload(const Image& image, int firstRow, int rowCount) {
    if (texture_ == nullptr || !renderer_ || image.size() != size_) return;
    // The start is clamped first because the limit on the count depends on it: for a texture 100
    // high, 30 rows from row 90 become 10.
    firstRow = std::clamp(firstRow, 0, size_.height);
    rowCount = std::clamp(rowCount, 0, size_.height - firstRow);
    if (rowCount == 0) return;
    image.flush();
    const SDL_Rect area{0, firstRow, size_.width, rowCount};
    if (premultiplied_) {
        SDL_UpdateTexture(texture_, &area, image.row(firstRow), image.stride());
        return;
    }
    // This copy is packed without padding, so its pitch is width * 4 and not the image's stride.
    std::vector<std::uint32_t> straight(static_cast<std::size_t>(size_.width) * rowCount);
    for (int y = 0; y < rowCount; ++y)
        unpremultiply(image.row(firstRow + y), straight.data() + std::ptrdiff_t{y} * size_.width,
                      size_.width);
    SDL_UpdateTexture(texture_, &area, straight.data(), size_.width * 4);
}

Texture::Texture(Texture&& other) noexcept
    : texture_(std::exchange(other.texture_, nullptr)), size_(other.size_),
      premultiplied_(other.premultiplied_), renderer_(std::move(other.renderer_)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // Must run before renderer_ is replaced, since release() checks the watch of the renderer
        // that made the old texture.
        release();
        texture_ = std::exchange(other.texture_, nullptr);
        size_ = other.size_;
        premultiplied_ = other.premultiplied_;
        renderer_ = std::move(other.renderer_);
    }
    return *this;
}

Texture::~Texture() {
    release();
}

void Texture::release() {
    // A destroyed renderer has freed its textures already.
    if (texture_ != nullptr && renderer_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
}

} // namespace kerb::engine::draw
