// Turning an SVG document into pixels with librsvg. Safe to call from any
// thread: each call has its own document and picture.
#pragma once

#include "engine/draw/geometry.hpp"
#include "engine/draw/image.hpp"

#include <filesystem>
#include <string>
#include <variant>

namespace kerb::engine::draw {

// An SVG document: a file, or text the game made (a tinted variant, say).
struct SvgSource {
    std::variant<std::filesystem::path, std::string> document;

    static SvgSource file(std::filesystem::path path) { return {std::move(path)}; }
    static SvgSource text(std::string svg) { return {std::move(svg)}; }
    friend bool operator==(const SvgSource&, const SvgSource&) = default;
};

// The document fitted into a picture of this size, its proportions kept and
// centred. An empty picture when it cannot be read, with the reason logged.
Image rasteriseSvg(const SvgSource& source, Size size);

} // namespace kerb::engine::draw
