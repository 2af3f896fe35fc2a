// A picture in memory as cairo draws it: 32-bit premultiplied ARGB, one
// std::uint32_t per pixel (0xAARRGGBB in native byte order). Art and text are
// rasterised into one, textures are uploaded from one, and a frame is read
// back into one to be written as PNG.
#pragma once

#include "engine/draw/geometry.hpp"

#include <cairo.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kerb::engine::draw {

class Image {
  public:
    Image() = default;
    // A transparent picture; an empty one when either side is not positive.
    Image(int width, int height);
    // Takes ownership of a cairo image surface; one in another format than
    // ARGB32 is converted.
    static Image adopt(cairo_surface_t* surface);

    [[nodiscard]] bool empty() const { return !surface_; }
    [[nodiscard]] int width() const;
    [[nodiscard]] int height() const;
    [[nodiscard]] Size size() const { return {width(), height()}; }
    [[nodiscard]] std::size_t bytes() const { return static_cast<std::size_t>(width()) * height() * 4; }

    // Rows are contiguous pixels; the distance between rows is stride() bytes.
    [[nodiscard]] int stride() const;
    [[nodiscard]] const std::uint32_t* row(int y) const;
    [[nodiscard]] std::uint32_t* row(int y);
    [[nodiscard]] std::uint32_t pixel(int x, int y) const { return row(y)[x]; }

    // For drawing into with cairo. Call markDirty() after writing pixels
    // directly and flush() after drawing with cairo, as cairo requires.
    [[nodiscard]] cairo_surface_t* surface() const { return surface_.get(); }
    void flush() const;
    void markDirty();

    // The reason it failed, or nothing once the file is written.
    [[nodiscard]] std::optional<std::string> savePng(const std::filesystem::path& path) const;

  private:
    struct Release {
        void operator()(cairo_surface_t* surface) const;
    };
    std::unique_ptr<cairo_surface_t, Release> surface_;
};

} // namespace kerb::engine::draw
