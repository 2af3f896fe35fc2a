// Shared by the drawing tests: an offscreen frame to draw into, pixel
// decoding, and small SVG documents of known colours.
#pragma once

#include "engine/draw/color.hpp"
#include "engine/draw/image.hpp"
#include "engine/draw/window.hpp"

#include <cairo.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>

namespace kerb::engine::draw::testing {

// A pixel's channels as stored: premultiplied.
inline Color channels(std::uint32_t pixel) {
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel), static_cast<std::uint8_t>(pixel >> 24)};
}

// Every channel within `tolerance` of the expected one.
inline ::testing::AssertionResult near(std::uint32_t pixel, Color expected, int tolerance = 3) {
    const Color c = channels(pixel);
    const auto off = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}) > tolerance; };
    if (off(c.r, expected.r) || off(c.g, expected.g) || off(c.b, expected.b) || off(c.a, expected.a))
        return ::testing::AssertionFailure()
               << fmt::format("pixel rgba({},{},{},{}) is not near rgba({},{},{},{})", c.r, c.g, c.b, c.a,
                              expected.r, expected.g, expected.b, expected.a);
    return ::testing::AssertionSuccess();
}

// A document filling its whole square with one colour.
inline std::string squareSvg(const char* fill, int side = 16) {
    return fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{0}" viewBox="0 0 {0} {0}">)"
        R"(<rect width="{0}" height="{0}" fill="{1}"/></svg>)",
        side, fill);
}

// Saves the frame as PNG, reads the file back and checks it holds exactly the
// pixels the frame has; gives what was read.
inline Image saveAndReadBack(const Renderer& renderer, const std::filesystem::path& path) {
    const Image frame = renderer.readPixels();
    const auto error = renderer.savePng(path);
    EXPECT_EQ(error, std::nullopt);
    Image saved = Image::adopt(cairo_image_surface_create_from_png(path.c_str()));
    EXPECT_EQ(saved.size(), frame.size());
    if (saved.size() != frame.size()) return saved;
    int different = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            different += saved.pixel(x, y) != frame.pixel(x, y) ? 1 : 0;
    EXPECT_EQ(different, 0) << "pixels of the PNG that differ from the frame";
    return saved;
}

class OffscreenTest : public ::testing::Test {
  protected:
    explicit OffscreenTest(Size size = {64, 64}) : window_(std::get<Window>(Window::offscreen(size))) {}
    Renderer& renderer() { return window_.renderer(); }
    Window window_;
};

} // namespace kerb::engine::draw::testing
