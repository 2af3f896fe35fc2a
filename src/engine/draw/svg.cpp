/*
 * Reads an SVG document from a file or from memory and draws it with librsvg into a new picture of
 * the requested size. Failures are logged and come back as an empty picture, so callers test the
 * picture and handle no errors.
 */
#include "engine/draw/svg.hpp"

#include "engine/draw/owned.hpp"

#include <spdlog/spdlog.h>

namespace kerb::engine::draw {

namespace {

// librsvg's messages end in a line break; a log line should not.
std::string reason(const Owned<GError>& error) {
    std::string text = error ? error->message : "unknown error";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

std::string describe(const SvgSource& source) {
    if (const auto* path = std::get_if<std::filesystem::path>(&source.document)) return path->string();
    return "generated SVG";
}

// On failure the handle is null and the error says why. The C calls write through a plain pointer,
// so ownership is taken right after them.
Owned<RsvgHandle> load(const SvgSource& source, Owned<GError>& error) {
    GError* raw = nullptr;
    RsvgHandle* handle = nullptr;
    if (const auto* path = std::get_if<std::filesystem::path>(&source.document)) {
        handle = rsvg_handle_new_from_file(path->c_str(), &raw);
    } else {
        const auto& text = std::get<std::string>(source.document);
        handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &raw);
    }
    error.reset(raw);
    return Owned<RsvgHandle>(handle);
}

} // namespace

Image rasteriseSvg(const SvgSource& source, Size size) {
    Image image(size.width, size.height);
    // A size that gives no picture is refused before the document is read.
    if (image.empty()) {
        spdlog::error("cannot rasterise {} at {}x{}", describe(source), size.width, size.height);
        return image;
    }
    Owned<GError> error;
    const Owned<RsvgHandle> handle = load(source, error);
    if (!handle) {
        spdlog::error("cannot read {}: {}", describe(source), reason(error));
        return {};
    }
    const Owned<cairo_t> cr(cairo_create(image.surface()));
    const RsvgRectangle viewport{0, 0, static_cast<double>(size.width), static_cast<double>(size.height)};
    GError* raw = nullptr;
    const bool drawn = rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &raw) != FALSE;
    error.reset(raw);
    // A document that fails midway may have left marks, so the partly drawn picture is discarded.
    if (!drawn) {
        spdlog::error("cannot draw {}: {}", describe(source), reason(error));
        return {};
    }
    image.flush();
    return image;
}

} // namespace kerb::engine::draw
