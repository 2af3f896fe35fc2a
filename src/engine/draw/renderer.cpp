/*
 * Turns drawing requests in pixels into SDL render calls, under a stack of clips and with a count
 * of draw calls. Both drawing methods first drop requests that could not show, then count, and
 * stop there when only counting, so the count does not depend on that mode. SDL keeps colour and
 * opacity settings on the texture between calls, so both methods set them anew. Showing the frame
 * closes the count, and reading pixels back has to come before that.
 */
#include "engine/draw/renderer.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace kerb::engine::draw {

namespace {

// Setting the mode on a 1 x 1 texture is the test, since SDL refuses a custom blend mode its
// backend cannot do. If the texture cannot be made, the mode counts as unsupported.
bool supportsBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode) {
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe == nullptr) return false;
    const bool supported = SDL_SetTextureBlendMode(probe, mode) == 0;
    SDL_DestroyTexture(probe);
    return supported;
}

SDL_RendererFlip toSdl(Flip flip) {
    switch (flip) {
    case Flip::Horizontal:
        return SDL_FLIP_HORIZONTAL;
    case Flip::Vertical:
        return SDL_FLIP_VERTICAL;
    case Flip::Both:
        return static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    case Flip::None:
        break;
    }
    return SDL_FLIP_NONE;
}

// The 127 rounds to the nearest value: 200 scaled by 128 is 25600, plus 127 is 25727, and the
// division gives 100. Scaling by 255 leaves a channel unchanged.
std::uint8_t scaled(std::uint8_t channel, int by) {
    return static_cast<std::uint8_t>((channel * by + 127) / 255);
}

} // namespace

// The result is source + destination x (1 - source alpha), for colour and alpha alike. The source
// factor is one because the colour already contains its alpha; multiplying again would darken soft
// edges.
SDL_BlendMode Renderer::premultipliedBlendMode() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

Renderer::Renderer(SDL_Renderer* renderer)
    : renderer_(renderer), premultiplied_(supportsBlendMode(renderer, premultipliedBlendMode())) {}

Renderer::~Renderer() {
    // This comes first because SDL destroys a renderer's textures along with it, and those
    // watching must by then know not to destroy theirs again.
    life_.end();
    SDL_DestroyRenderer(renderer_);
}

Size Renderer::outputSize() const {
    Size size;
    SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
    return size;
}

void Renderer::clear(Color color) {
    if (countingOnly_) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, 255);
    SDL_RenderClear(renderer_);
}

void Renderer::draw(const Texture& texture, const Rect& destination, const DrawOptions& options) {
    const float alpha = std::clamp(options.alpha, 0.0F, 1.0F);
    // Half alpha with a tint alpha of 255 gives 128. A tint red of 200 is then sent as 100 for
    // premultiplied pixels, but stays 200 for straight ones.
    const int opacity = static_cast<int>(std::lround(alpha * static_cast<float>(options.tint.a)));
    if (texture.sdl() == nullptr || opacity == 0 || destination.width <= 0 || destination.height <= 0) return;
    // SDL skips clipping for an empty rectangle, so a clip with nothing left
    // inside it is kept here.
    if (!clips_.empty() && clips_.back().empty()) return;
    ++drawCalls_;
    if (countingOnly_) return;

    // Premultiplied pixels fade by scaling colour along with alpha.
    const int colourScale = texture.premultiplied() ? opacity : 255;
    SDL_SetTextureColorMod(texture.sdl(), scaled(options.tint.r, colourScale),
                           scaled(options.tint.g, colourScale), scaled(options.tint.b, colourScale));
    SDL_SetTextureAlphaMod(texture.sdl(), static_cast<std::uint8_t>(opacity));

    SDL_Rect source{};
    if (options.source)
        source = {options.source->x, options.source->y, options.source->width, options.source->height};
    const SDL_FRect to{destination.x, destination.y, destination.width, destination.height};
    SDL_FPoint pivot{};
    if (options.pivot) pivot = {options.pivot->x, options.pivot->y};
    SDL_RenderCopyExF(renderer_, texture.sdl(), options.source ? &source : nullptr, &to, options.angle,
                      options.pivot ? &pivot : nullptr, toSdl(options.flip));
}

void Renderer::drawGeometry(const Texture& texture, std::span<const SDL_Vertex> vertices,
                            std::span<const int> indices) {
    if (texture.sdl() == nullptr || vertices.empty()) return;
    if (!clips_.empty() && clips_.back().empty()) return;
    ++drawCalls_;
    if (countingOnly_) return;
    // The vertices bring their own colours, so whatever tint or fade an earlier draw left on the
    // texture is reset to neutral.
    SDL_SetTextureColorMod(texture.sdl(), 255, 255, 255);
    SDL_SetTextureAlphaMod(texture.sdl(), 255);
    SDL_RenderGeometry(renderer_, texture.sdl(), vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void Renderer::pushClip(const PixelRect& area) {
    // Storing the intersection means the top entry alone is the effective clip, and popping
    // restores the outer one without recomputing.
    clips_.push_back(clips_.empty() ? area : clips_.back().intersect(area));
    applyClip();
}

void Renderer::popClip() {
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Renderer::applyClip() {
    if (clips_.empty() || clips_.back().empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& top = clips_.back();
    const SDL_Rect rect{top.x, top.y, top.width, top.height};
    SDL_RenderSetClipRect(renderer_, &rect);
}

Image Renderer::readPixels() const {
    Image image(outputSize().width, outputSize().height);
    if (image.empty()) return image;
    // Cairo must finish its own work before the memory is written directly, and be told afterwards
    // that it changed.
    image.flush();
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, image.row(0), image.stride()) != 0)
        return {};
    // What a screen shows has no transparency, whatever the back buffer keeps.
    for (int y = 0; y < image.height(); ++y) {
        std::uint32_t* row = image.row(y);
        for (int x = 0; x < image.width(); ++x)
            row[x] |= 0xFF000000U;
    }
    image.markDirty();
    return image;
}

std::optional<std::string> Renderer::savePng(const std::filesystem::path& path) const {
    const Image frame = readPixels();
    if (frame.empty()) return std::string("cannot read the frame back: ") + SDL_GetError();
    return frame.savePng(path);
}

void Renderer::present() {
    if (!countingOnly_) SDL_RenderPresent(renderer_);
    lastFrameDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
}

} // namespace kerb::engine::draw
