#include "draw_fixture.hpp"
#include "engine/draw/window.hpp"

#include <SDL.h>
#include <cstdlib>
#include <optional>
#include <string>

using namespace kerb::engine::draw;
using kerb::engine::draw::testing::near;

namespace {

// Sets an environment variable for the life of a scope.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value, bool overwrite = true) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, overwrite ? 1 : 0);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

} // namespace

TEST(Window, OpensAResizablePortraitWindowThatDraws) {
    const ScopedEnv driver("SDL_VIDEODRIVER", "dummy", false);
    auto opened = Window::open();
    ASSERT_TRUE(std::holds_alternative<Window>(opened)) << std::get<OpenError>(opened).message;
    const Window& window = std::get<Window>(opened);

    EXPECT_FALSE(window.headless());
    EXPECT_STREQ(SDL_GetWindowTitle(window.sdl()), "Kerbside");
    EXPECT_EQ(window.windowSize(), (Size{540, 960}));
    EXPECT_EQ(window.drawableSize(), (Size{540, 960})); // the dummy display has one pixel a point
    const Uint32 flags = SDL_GetWindowFlags(window.sdl());
    EXPECT_TRUE((flags & SDL_WINDOW_RESIZABLE) != 0);
    EXPECT_TRUE((flags & SDL_WINDOW_ALLOW_HIGHDPI) != 0);
    Size minimum;
    SDL_GetWindowMinimumSize(window.sdl(), &minimum.width, &minimum.height);
    EXPECT_GT(minimum.width, 0);
    EXPECT_LT(minimum.width, 540);

    window.renderer().clear({200, 100, 50, 255});
    EXPECT_TRUE(near(window.renderer().readPixels().pixel(270, 480), {200, 100, 50, 255}, 0));
}

TEST(Window, SaysInOneLineWhyThereIsNoDisplay) {
    const ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
    auto opened = Window::open();
    ASSERT_TRUE(std::holds_alternative<OpenError>(opened));
    const std::string& message = std::get<OpenError>(opened).message;
    EXPECT_EQ(message.rfind("no display available: ", 0), 0U) << message;
    EXPECT_GT(message.size(), std::string("no display available: ").size());
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

TEST(Window, OffscreenFrameNeedsNoDisplay) {
    const ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
    auto opened = Window::offscreen({30, 50});
    ASSERT_TRUE(std::holds_alternative<Window>(opened));
    const Window& window = std::get<Window>(opened);
    EXPECT_TRUE(window.headless());
    EXPECT_EQ(window.drawableSize(), (Size{30, 50}));
    EXPECT_EQ(window.windowSize(), (Size{30, 50}));

    EXPECT_TRUE(std::holds_alternative<OpenError>(Window::offscreen({0, 50})));
}
