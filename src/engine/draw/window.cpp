/*
 * Opens a window or a memory surface and puts an SDL renderer on it, giving back either a finished
 * Window or a one-line error. Both factories build into a local Window step by step, so an early
 * return lets its destructor undo just the steps already taken. The video subsystem is held
 * through a lease that moves along with the Window. Teardown order matters throughout: the
 * renderer goes before its window or surface, and the lease goes last.
 */
#include "engine/draw/window.hpp"

#include <SDL.h>
#include <string_view>
#include <spdlog/spdlog.h>
#include <utility>

namespace kerb::engine::draw {

namespace {

// To be called straight after the SDL call that failed, since a later SDL error would replace the
// text.
OpenError noDisplay() {
    return {std::string("no display available: ") + SDL_GetError()};
}

} // namespace

Window::VideoLease::VideoLease(VideoLease&& other) noexcept : held(std::exchange(other.held, false)) {}

// SDL counts the inits of a subsystem, and each held lease stands for one of them. The lease held
// here is therefore given back before the other is taken over, and the other is left without one.
Window::VideoLease& Window::VideoLease::operator=(VideoLease&& other) noexcept {
    if (this != &other) {
        if (held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        held = std::exchange(other.held, false);
    }
    return *this;
}

Window::VideoLease::~VideoLease() {
    if (held) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DestroyWindow::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}
void Window::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

Window::Window(Window&&) noexcept = default;
Window& Window::operator=(Window&& other) noexcept {
    // Member-wise assignment would close the old window before its renderer;
    // the old state is handed to a local that the destructor takes down in order.
    if (this != &other) {
        // This move leaves the members empty, so the assignments below have nothing to destroy.
        // The old window goes when this local leaves the block.
        const Window old(std::move(*this));
        video_ = std::move(other.video_);
        window_ = std::move(other.window_);
        surface_ = std::move(other.surface_);
        renderer_ = std::move(other.renderer_);
    }
    return *this;
}
Window::~Window() = default;

std::variant<Window, OpenError> Window::open(const WindowOptions& options) {
    Window result;
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A variable that is set but empty counts as not set, here and in the check below.
    const bool explicitDriver = asked != nullptr && *asked != '\0';
    auto unset = [](const char* name) {
        const char* v = SDL_getenv(name);
        return v == nullptr || *v == '\0';
    };
    // Probing for a display where there is none prints its own complaints; say it once instead.
    if (!explicitDriver && unset("DISPLAY") && unset("WAYLAND_DISPLAY"))
        return OpenError{"no display available: DISPLAY and WAYLAND_DISPLAY are not set"};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return noDisplay();
    // Set only once the init has succeeded, or the destructor would quit a subsystem that was
    // never taken. From here on, each early return gives the lease back.
    result.video_.held = true;
    // With no display SDL may fall back to a driver that shows nothing; a
    // window there would run unseen. Only an explicit request may use one.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !explicitDriver)
        return OpenError{"no display available: DISPLAY and WAYLAND_DISPLAY are not set"};

    result.window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.size.width, options.size.height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!result.window_) return noDisplay();
    SDL_SetWindowMinimumSize(result.window_.get(), options.minimum.width, options.minimum.height);

    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // The index -1 lets SDL pick the first driver that supports the flags. A failure here is not
    // final, as the software renderer is tried next.
    SDL_Renderer* renderer = SDL_CreateRenderer(result.window_.get(), -1, SDL_RENDERER_ACCELERATED | vsync);
    if (renderer == nullptr) {
        spdlog::info("no accelerated renderer ({}); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(result.window_.get(), -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) return noDisplay();
    result.renderer_ = std::make_unique<Renderer>(renderer);
    return result;
}

std::variant<Window, OpenError> Window::offscreen(Size pixels) {
    Window result;
    if (pixels.width <= 0 || pixels.height <= 0)
        return OpenError{fmt::format("an offscreen frame cannot be {}x{}", pixels.width, pixels.height)};
    // No alpha channel: the frame is opaque, like a window's.
    result.surface_.reset(
        SDL_CreateRGBSurfaceWithFormat(0, pixels.width, pixels.height, 32, SDL_PIXELFORMAT_RGB888));
    if (!result.surface_) return OpenError{std::string("cannot make an offscreen frame: ") + SDL_GetError()};
    // The renderer draws straight into the surface's pixels, so the surface has to outlive it; the
    // member order sees to that.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(result.surface_.get());
    if (renderer == nullptr) return OpenError{std::string("cannot draw offscreen: ") + SDL_GetError()};
    result.renderer_ = std::make_unique<Renderer>(renderer);
    return result;
}

// Needs a renderer, which a moved-from Window no longer has.
Size Window::drawableSize() const {
    return renderer_->outputSize();
}

Size Window::windowSize() const {
    if (!window_) return drawableSize();
    Size size;
    SDL_GetWindowSize(window_.get(), &size.width, &size.height);
    return size;
}

} // namespace kerb::engine::draw
