/*
 * Builds the whole run in one constructor, drives it a frame at a time and takes it down in a
 * fixed order. The constructor makes the window, stores, world and systems, installs the services
 * and registers the scenes last, because those look up what was put on the world before them. Each
 * frame moves the virtual clocks, pumps window events, sizes the camera, runs the world and then
 * presents. The world's systems hold references into the parts made before it, so the parts
 * outlive the world. Quitting is a flag that the main loop reads between frames, and shutdown runs
 * its steps once however often it is called.
 */
#include "app/app.hpp"

#include "app/engine_services.hpp"
#include "app/paths.hpp"
#include "app/scenes.hpp"
#include "data/data_services.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/collision/physics3d.hpp"
#include "engine/core/world.hpp"
#include "engine/draw/art_cache.hpp"
#include "engine/draw/text.hpp"
#include "engine/draw/window.hpp"
#include "engine/input/input.hpp"
#include "engine/particles/particle_renderer.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/world_renderer.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/spline/spline_world.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui_renderer.hpp"
#include "platform/data_folder.hpp"
#include "platform/device.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/local_stores.hpp"
#include "platform/preferences.hpp"
#include "platform/save_file_manager.hpp"
#include "platform/settings.hpp"
#include "platform/typed_store.hpp"
#include "services/local_ads_analytics.hpp"
#include "services/local_network_services.hpp"

#include <SDL.h>
#include <chrono>
#include <cmath>
#include <random>
#include <spdlog/spdlog.h>
#include <variant>

namespace kerb::app {

using namespace kerb::engine;

// Everything a run owns, in the order it is made; it goes in the reverse order.
struct App::Parts {
    std::filesystem::path assets;
    platform::DataFolder folder;
    platform::PosixFileSystem files;
    // Declared after the file system it writes through and before the stores that queue their
    // writes on it, so it is built before them and destroyed after them.
    platform::DurableWriter writer;
    platform::Settings settings;
    platform::Preferences preferences;
    platform::TypedStore typedStore;
    platform::SaveFileManager saveFiles;
    std::unique_ptr<platform::Device> device;
    draw::Window window;
    draw::ArtCache art;
    draw::TextCache text;
    // Not owned: both virtual clocks belong to the world. They stay null when the run uses the
    // system's clocks, and a null here is how the frame code tells the two cases apart.
    VirtualWallClock* virtualClock = nullptr;
    VirtualUptimeClock* virtualUptime = nullptr;
    // Fraction of a millisecond not yet given to the virtual wall clock, from 0 up to but not
    // including 1 after each frame.
    double clockCarry = 0;
    // The local forms of the outside services outlive the world that uses them.
    std::unique_ptr<services::LocalNetworkServices> network;
    std::unique_ptr<services::LocalAdsAndAnalytics> adsAndAnalytics;
    // Declared last so that it is destroyed first, while the renderer, caches, device and services
    // it refers to still exist.
    std::unique_ptr<World> world;

    // Members are initialised in the order they are declared, not the order written here. Settings
    // must therefore stay above the device and the caches, which read their limits from it, and
    // the window above the caches that take its renderer. The shifts turn the settings into bytes:
    // 192 megabytes << 20 is 201326592, and 4096 kilobytes << 10 is 4194304.
    Parts(const AppOptions& o, std::filesystem::path assetsDir, draw::Window win)
        : assets(std::move(assetsDir)), folder(platform::resolveDataFolder(o.dataDir)),
          writer(files, o.headless ? platform::WriteMode::Synchronous : platform::WriteMode::Background),
          settings(files, assets / "settings.json", folder.path()), preferences(files, writer, folder.path()),
          typedStore(files, writer, folder.path()), saveFiles(files, writer, folder.path()),
          device(std::make_unique<platform::SdlDevice>(settings.get<float>("rumbleStrength", 0.5F))),
          window(std::move(win)),
          art(window.renderer(), assets,
              draw::ArtLimits{static_cast<std::size_t>(settings.get<int>("artCacheMegabytes", 192)) << 20U,
                              static_cast<std::size_t>(settings.get<int>("artUploadKilobytesPerFrame", 4096))
                                  << 10U,
                              static_cast<unsigned>(settings.get<int>("artWorkers", 3))}),
          text(window.renderer(), static_cast<std::size_t>(settings.get<int>("textCacheMegabytes", 48))
                                      << 20U) {}
};

namespace {

// Turns the error alternative of the result into a StartError, so a caller gets a usable window or
// an exception.
draw::Window openWindow(const AppOptions& o) {
    auto made = o.headless ? draw::Window::offscreen({o.width, o.height})
                           : draw::Window::open(draw::WindowOptions{.size = {o.width, o.height}});
    if (auto* err = std::get_if<draw::OpenError>(&made)) throw StartError(err->message);
    return std::move(std::get<draw::Window>(made));
}

// A given seed is used as it is, zero included, since the test is on the optional and not on its
// value. Otherwise two draws are joined, one shifted into the upper 32 bits and one filling the
// lower 32.
std::uint64_t seedOf(const AppOptions& o) {
    if (o.seed) return *o.seed;
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32U) ^ device();
}

} // namespace

App::App(AppOptions options) : options_(std::move(options)) {
    auto assets = findAssets(options_.assetsDir);
    try {
        // The window is opened while the arguments are evaluated, before the Parts constructor
        // resolves the data folder, so a failed window leaves that folder untouched. A folder
        // error is rethrown as StartError, which leaves main one type to catch.
        parts_ = std::make_unique<Parts>(options_, assets, openWindow(options_));
    } catch (const platform::DataFolderError& e) {
        throw StartError(e.what());
    }
    Parts& p = *parts_;

    std::unique_ptr<WallClock> clock;
    std::unique_ptr<UptimeClock> uptime;
    // Both clocks are virtual or neither is. The wall clock starts at the given second in
    // milliseconds, so 100 becomes 100000. Without a start time the world is passed a null wall
    // clock and a system uptime clock.
    if (options_.nowUnixSeconds) {
        auto v = std::make_unique<VirtualWallClock>(*options_.nowUnixSeconds * 1000);
        // The raw pointer has to be taken before the move, which leaves the local pointer empty.
        p.virtualClock = v.get();
        clock = std::move(v);
        auto u = std::make_unique<VirtualUptimeClock>();
        p.virtualUptime = u.get();
        uptime = std::move(u);
    } else {
        uptime = std::make_unique<SystemUptimeClock>();
    }
    p.world = std::make_unique<World>(seedOf(options_), std::move(clock), std::move(uptime));
    World& w = *p.world;
    w.makeCurrent();

    // Must be set before the scenes are registered, as they dereference the file system found
    // here.
    data::DataServices::Of(w) = {&p.files, &p.writer, &p.saveFiles, &p.settings, p.folder.path()};
    platform::LocalStores::Of(w) = {&p.preferences, &p.typedStore, &p.settings, p.device.get()};

    auto& input = w.addSystem<Input>(w);
    // Input gets the window size and the pixel size separately, since the two differ on a scaled
    // display.
    const auto [pw, ph] = frameSize();
    input.setWindowGeometry(p.window.windowSize().width, p.window.windowSize().height, pw, ph);
    w.addSystem<RoutineRunner>(w);
    w.addSystem<TweenSystem>(w);
    w.addSystem<SplineWorld>(w);
    // Added before the engine services are installed, because they are handed this system's
    // sounds.
    auto& audio = w.addSystem<AudioSystem>(w, options_.headless || options_.silent ? audio::Output::Silent
                                                                                   : audio::Output::Device);
    w.addSystem<Physics2D>(w);
    w.addSystem<Physics3D>(w);
    w.addSystem<ObjectPool>(w);
    installEngineServices(w, audio.sounds(), *p.device);
    w.onPhase(
        Phase::Draw, [&p] { p.art.pump(); }, -1000);
    w.addSystem<Graphics>(p.window.renderer(), p.art, p.text);
    w.addSystem<WorldRenderer>(w, p.window.renderer(), p.art, p.text);
    w.addSystem<ParticleRenderer>(w, p.window.renderer(), p.art);
    w.addSystem<EventSystem>(w);
    w.addSystem<UIRenderer>(w, p.window.renderer(), p.art, p.text);
    // Stores write what changed in the frame once it is over, off the main thread.
    w.onPhase(
        Phase::EndOfFrame,
        [&p] {
            p.preferences.flushIfChanged();
            p.typedStore.flushIfChanged();
        },
        1000);

    // The services take the world in their constructors, so they can only be made now, although
    // their members are declared above it.
    p.network =
        std::make_unique<services::LocalNetworkServices>(w, p.settings, p.files, p.writer, p.folder.path());
    p.network->install(w);
    p.adsAndAnalytics = std::make_unique<services::LocalAdsAndAnalytics>(
        w, p.settings, p.files, p.writer, p.preferences, p.folder.path(), p.assets);
    p.adsAndAnalytics->install(w);

    // Needs the world to exist. The scenes come last because registering them also loads the first
    // one.
    setDrawing(!options_.headless);
    registerScenes(*this);
}

// After run() this finds the work already done; for an App driven by single frames it is where the
// saving happens.
App::~App() {
    shutdown();
}

// The order matters: components may change the stores while the world shuts down, so the stores
// are flushed after it, and the writer after the stores that queue onto it.
void App::shutdown() {
    if (shutDown_ || !parts_) return;
    shutDown_ = true;
    Parts& p = *parts_;
    // Components save what they hold as they go; then everything reaches the disk.
    p.world->shutdown();
    p.preferences.flushIfChanged();
    p.typedStore.flushIfChanged();
    if (!p.writer.flush()) spdlog::error("some saves could not be written to {}", p.folder.path().string());
}

World& App::world() {
    return *parts_->world;
}
Input& App::input() {
    return parts_->world->system<Input>();
}
const std::filesystem::path& App::assets() const {
    return parts_->assets;
}
const std::filesystem::path& App::dataFolder() const {
    return parts_->folder.path();
}

// Measured in pixels, which can exceed the window's size in points: a 540 by 960 window at double
// scale gives 1080 by 1920.
std::pair<int, int> App::frameSize() const {
    const auto s = parts_->window.drawableSize();
    return {s.width, s.height};
}

void App::setDrawing(bool on) {
    parts_->world->setPhaseEnabled(Phase::Draw, on);
}

// The clocks move first, so that everything run in this frame sees its time.
void App::frame(float realSeconds) {
    Parts& p = *parts_;
    if (p.virtualClock) {
        // Whole milliseconds move the clock; the remainder carries to the next frame.
        p.clockCarry += static_cast<double>(realSeconds) * 1000.0;
        // At 1/60 s a frame adds about 16.67 ms: the first moves the clock by 16 and keeps 0.67,
        // the second reaches 17.33, moves it by 17 and keeps 0.33. Dropping the remainder would
        // make the clock lose time steadily.
        const auto whole = static_cast<std::int64_t>(std::floor(p.clockCarry));
        p.clockCarry -= static_cast<double>(whole);
        p.virtualClock->advanceMillis(whole);
    }
    if (p.virtualUptime) p.virtualUptime->advance(realSeconds);
    if (!p.window.headless()) pumpEvents();
    // The camera maps pixels even when nothing is drawn (input needs it).
    if (Camera* cam = Camera::main(*p.world)) {
        const auto [w, h] = frameSize();
        cam->setScreenSize({w, h});
    }
    p.world->frame(realSeconds);
    // With drawing off nothing new was rendered, so there is nothing to present.
    if (p.world->phaseEnabled(Phase::Draw)) p.window.renderer().present();
}

// Focus goes before the pause and comes back after it. Changes made by components in response to
// either are flushed before time moves on. With the system's clocks `seconds` moves nothing, and
// only the focus and pause cycle and the saving take place.
void App::away(double seconds) {
    Parts& p = *parts_;
    p.world->setApplicationFocus(false);
    p.world->setApplicationPaused(true);
    p.preferences.flushIfChanged();
    p.typedStore.flushIfChanged();
    p.writer.flush();
    // Rounds to the nearest millisecond and leaves the carried fraction alone, so 1.5 s moves the
    // clock by exactly 1500.
    if (p.virtualClock)
        p.virtualClock->advanceMillis(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
    // The uptime clock runs on while the app is away, as a phone's does.
    if (p.virtualUptime) p.virtualUptime->advance(seconds);
    // The frame clock stood still while the app was away; the next frame is short.
    p.world->setApplicationPaused(false);
    p.world->setApplicationFocus(true);
}

std::optional<std::string> App::screenshot(const std::filesystem::path& file) {
    Parts& p = *parts_;
    auto& renderer = p.world->system<WorldRenderer>();
    // Kept so that the renderer's own choice can be put back after this one drawing.
    const bool wait = renderer.options().waitForArt;
    renderer.options().waitForArt = true;
    auto& interface = p.world->system<UIRenderer>();
    interface.setWaitForArt(true);
    // Repeats what a frame does, since a screenshot may be asked for before any frame has sized
    // the camera.
    if (Camera* cam = Camera::main(*p.world)) {
        const auto [w, h] = frameSize();
        cam->setScreenSize({w, h});
    }
    p.art.waitForWorkers();
    p.world->runPhaseNow(Phase::Draw);
    renderer.options().waitForArt = wait;
    interface.setWaitForArt(false);
    // Saved before presenting, because a back buffer need not keep its contents once it has been
    // presented.
    auto failure = p.window.renderer().savePng(file);
    p.window.renderer().present();
    return failure;
}

// Empties the queue on each call. Window events and quitting are handled here; other events go to
// the input system in the order they arrived.
void App::pumpEvents() {
    Parts& p = *parts_;
    Input& in = input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            // Only raises the flag: the frame in progress still runs to its end before the main
            // loop stops.
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            // SDL can send both events for one resize. Setting the same geometry twice changes
            // nothing, so both are accepted.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) {
                const auto [pw, ph] = frameSize();
                in.setWindowGeometry(p.window.windowSize().width, p.window.windowSize().height, pw, ph);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                p.world->setApplicationFocus(false);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                p.world->setApplicationFocus(true);
            } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                p.world->setApplicationPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                p.world->setApplicationPaused(false);
            }
            break;
        default:
            in.handleEvent(e);
            break;
        }
    }
}

int App::run() {
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    while (!quit_) {
        const auto now = clock::now();
        // Measured from the start of one frame to the start of the next, so it includes the sleep
        // below. The first frame gets a value close to zero.
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        frame(dt);
        // Vsync paces most displays; where it does not, sleep off the rest of the frame.
        const int target = world().time().targetFrameRate;
        // A target of zero or less means no pacing here. At 60 the budget is about 16.67 ms, so a
        // frame that took 10 ms sleeps for 6, the fraction being cut off by the cast.
        if (target > 0) {
            const auto budget = std::chrono::duration<double>(1.0 / target);
            const auto spent = clock::now() - now;
            if (spent < budget)
                SDL_Delay(
                    static_cast<Uint32>(std::chrono::duration<double, std::milli>(budget - spent).count()));
        }
    }
    // Saves before the exit code is returned; the destructor's later call then does nothing.
    shutdown();
    return 0;
}

} // namespace kerb::app
