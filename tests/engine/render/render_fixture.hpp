// Shared by the world-drawing tests: a world drawn by a WorldRenderer into an
// offscreen frame, with the test art registered, and pixel reading.
#pragma once

#include "engine/core/world.hpp"
#include "engine/draw/art_cache.hpp"
#include "engine/draw/text.hpp"
#include "engine/draw/window.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/world_renderer.hpp"

#include <cstdint>
#include <cstdlib>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>

namespace kerb::engine::testing {

// An opaque frame pixel's colour.
inline draw::Color channels(std::uint32_t pixel) {
    return {static_cast<std::uint8_t>(pixel >> 16U), static_cast<std::uint8_t>(pixel >> 8U),
            static_cast<std::uint8_t>(pixel), 255};
}

inline ::testing::AssertionResult near(draw::Color c, draw::Color expected, int tolerance = 6) {
    const auto off = [&](std::uint8_t a, std::uint8_t b) { return std::abs(int{a} - int{b}) > tolerance; };
    if (off(c.r, expected.r) || off(c.g, expected.g) || off(c.b, expected.b))
        return ::testing::AssertionFailure() << fmt::format("rgb({},{},{}) is not near rgb({},{},{})", c.r,
                                                            c.g, c.b, expected.r, expected.g, expected.b);
    return ::testing::AssertionSuccess();
}

inline constexpr draw::Color red{255, 0, 0, 255};
inline constexpr draw::Color green{0, 255, 0, 255};
inline constexpr draw::Color blue{0, 0, 255, 255};
inline constexpr draw::Color white{255, 255, 255, 255};
inline constexpr draw::Color black{0, 0, 0, 255};

// A world seen through a camera at the origin on a frame of `size` pixels
// (by default 16 pixels to the unit).
class WorldDrawTest : public ::testing::Test {
  protected:
    explicit WorldDrawTest(draw::Size size = {216, 384}, WorldRendererOptions options = {.waitForArt = true})
        : window_(std::get<draw::Window>(draw::Window::offscreen(size))),
          art_(window_.renderer(), KERB_SOURCE_DIR "/tests/engine/render",
               {.memoryBytes = 64U << 20U, .uploadBytesPerFrame = 64U << 20U, .workers = 1}),
          text_(window_.renderer(), 16U << 20U),
          renderer_(world_.addSystem<WorldRenderer>(world_, window_.renderer(), art_, text_, options)),
          camera_(world_.createObject("Main Camera").add<Camera>()) {
        camera_.object().setTag("MainCamera");
        camera_.backgroundColor = {0, 0, 0, 1};
        for (const char* name : {"quadrants", "panel", "car", "tree", "cone", "asphalt"})
            art_.addFile(name, fmt::format("art/{}.svg", name));
    }

    // A sprite of `art` (empty: a solid one) one unit per 100 native pixels.
    SpriteRenderer& addSprite(const std::string& art, glm::vec2 position, glm::vec2 pixelSize = {100, 100}) {
        Object& o = world_.createObject(art.empty() ? "solid" : art);
        o.transform().localPosition = glm::vec3(position, 0.0F);
        auto& s = o.add<SpriteRenderer>();
        Sprite sprite;
        sprite.name = art;
        sprite.art = art;
        sprite.pixelSize = pixelSize;
        s.sprite = sprite;
        return s;
    }

    // Runs a frame, which draws, and reads the pixel under a world point.
    draw::Color frameAndRead(glm::vec2 world) {
        world_.frame(1.0F / 60);
        return pixelAt(world);
    }
    draw::Color pixelAt(glm::vec2 world) {
        const glm::vec2 p = camera_.worldToScreen(glm::vec3(world, 0.0F));
        return pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    draw::Color pixel(int x, int y) { return channels(window_.renderer().readPixels().pixel(x, y)); }

    World world_;
    draw::Window window_;
    draw::ArtCache art_;
    draw::TextCache text_;
    WorldRenderer& renderer_;
    Camera& camera_;
};

} // namespace kerb::engine::testing
