/*
 * Owns a cairo image surface and keeps one rule: an Image is either empty or holds an ARGB32
 * surface that cairo reported as valid. Creating or adopting a surface that fails ends in the
 * empty state, where the sizes are 0 and flush() and markDirty() do nothing. row() has no such
 * check and needs a non-empty image and a y inside it.
 */
#include "engine/draw/image.hpp"

#include "engine/draw/owned.hpp"

namespace kerb::engine::draw {

void Image::Release::operator()(cairo_surface_t* surface) const {
    cairo_surface_destroy(surface);
}

Image::Image(int width, int height) {
    if (width <= 0 || height <= 0) return;
    surface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // cairo reports failure through an error surface rather than a null pointer, so the status is
    // what decides.
    if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) surface_.reset();
}

Image Image::adopt(cairo_surface_t* surface) {
    Image image;
    // Owned from the start, so the surface is released on every path, including after its pixels
    // are copied into a converted picture.
    image.surface_.reset(surface);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) {
        image.surface_.reset();
    } else if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        // Such as the opaque RGB24 that cairo reads an opaque PNG into.
        Image converted(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
        if (!converted.empty()) {
            const Owned<cairo_t> cr(cairo_create(converted.surface()));
            cairo_set_source_surface(cr.get(), surface, 0, 0);
            cairo_paint(cr.get());
            // Completes the drawing before anyone reads the pixels directly through row().
            converted.flush();
        }
        return converted;
    }
    return image;
}

int Image::width() const {
    return surface_ ? cairo_image_surface_get_width(surface_.get()) : 0;
}
int Image::height() const {
    return surface_ ? cairo_image_surface_get_height(surface_.get()) : 0;
}
int Image::stride() const {
    return surface_ ? cairo_image_surface_get_stride(surface_.get()) : 0;
}

const std::uint32_t* Image::row(int y) const {
    // Cairo's ARGB32 rows are 4-byte aligned, so reading them as 32-bit words is sound.
    const unsigned char* base = cairo_image_surface_get_data(surface_.get());
    // stride() counts bytes, so the offset is added before the cast to 32-bit words, and ptrdiff_t
    // widens the product beyond int where pointers are 64-bit.
    return reinterpret_cast<const std::uint32_t*>(
        static_cast<const void*>(base + std::ptrdiff_t{y} * stride()));
}

std::uint32_t* Image::row(int y) {
    unsigned char* base = cairo_image_surface_get_data(surface_.get());
    return reinterpret_cast<std::uint32_t*>(static_cast<void*>(base + std::ptrdiff_t{y} * stride()));
}

void Image::flush() const {
    if (surface_) cairo_surface_flush(surface_.get());
}

void Image::markDirty() {
    if (surface_) cairo_surface_mark_dirty(surface_.get());
}

std::optional<std::string> Image::savePng(const std::filesystem::path& path) const {
    if (!surface_) return "there is no picture to write";
    flush();
    const cairo_status_t status = cairo_surface_write_to_png(surface_.get(), path.c_str());
    if (status != CAIRO_STATUS_SUCCESS)
        return "cannot write " + path.string() + ": " + cairo_status_to_string(status);
    return std::nullopt;
}

} // namespace kerb::engine::draw
