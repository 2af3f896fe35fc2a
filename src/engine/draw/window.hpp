// Where frames go: a real resizable portrait window, or an offscreen frame of
// a fixed pixel size for tools and tests that run with no display. Both draw
// through the same Renderer.
#pragma once

#include "engine/draw/geometry.hpp"
#include "engine/draw/renderer.hpp"

#include <memory>
#include <string>
#include <variant>

struct SDL_Window;
struct SDL_Surface;

namespace kerb::engine::draw {

struct WindowOptions {
    std::string title = "Kerbside";
    // In points; a high-density screen gives more pixels.
    Size size{540, 960};
    Size minimum{270, 360};
    bool vsync = true;
};

// Why a window could not be made, as one line to print before exiting.
struct OpenError {
    std::string message;
};

class Window {
  public:
    // A window on the display, drawn by an accelerated renderer where there is
    // one and by SDL's software renderer otherwise.
    static std::variant<Window, OpenError> open(const WindowOptions& options = {});
    // An offscreen frame drawn by SDL's software renderer; needs no display.
    static std::variant<Window, OpenError> offscreen(Size pixels);

    Window(Window&&) noexcept;
    Window& operator=(Window&&) noexcept;
    ~Window();

    [[nodiscard]] Renderer& renderer() const { return *renderer_; }
    // The frame in pixels.
    [[nodiscard]] Size drawableSize() const;
    // The window in points (the offscreen frame: its pixels).
    [[nodiscard]] Size windowSize() const;
    [[nodiscard]] bool headless() const { return window_ == nullptr; }
    // The SDL window, for input; none when headless.
    [[nodiscard]] SDL_Window* sdl() const { return window_.get(); }

  private:
    struct VideoLease {
        bool held = false;
        VideoLease() = default;
        VideoLease(VideoLease&& other) noexcept;
        VideoLease& operator=(VideoLease&& other) noexcept;
        ~VideoLease();
    };
    struct DestroyWindow {
        void operator()(SDL_Window* window) const;
    };
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };

    Window() = default;

    // Declared in the order of making; destroyed the other way round.
    VideoLease video_;
    std::unique_ptr<SDL_Window, DestroyWindow> window_;
    std::unique_ptr<SDL_Surface, FreeSurface> surface_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace kerb::engine::draw
