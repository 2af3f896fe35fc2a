/*
 * Drives the whole game from outside: the constructor starts an app on an empty data folder, runs
 * it into play, jumps to the requested level and waits until it stands still. From then on every
 * step goes through frame(), which advances the game by a fixed sixtieth of a second and takes its
 * times from marks that phase hooks write. playFrame() adds input on top, a press in one call and
 * its release in the next, and reload() starts the level over between games. tiledLevels() stands
 * apart and prepares a level folder that a setup can name.
 */
#include "bench_game.hpp"

#include "app/paths.hpp"
#include "app/test_driver.hpp"
#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/guest_manager.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/saved_playing_level.hpp"

#include <cmath>
#include <fstream>
#include <limits>
#include <malloc.h>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <unistd.h>

namespace kerb::bench {

namespace fs = std::filesystem;
namespace gs = Game::Gameplay::Scripts;
using Clock = std::chrono::steady_clock;
using kerb::engine::Phase;

namespace {

// The step handed to the app whatever the wall time, so game time depends on the number of frames
// and not on the machine's speed.
constexpr float frameSeconds = 1.0F / 60.0F;

fs::path freshFolder(const std::string& name) {
    static int made = 0;
    // The prefix with the process id is what main() looks for when it sweeps up folders at exit,
    // so the two must change together. The counter is shared by all names: a data folder numbered
    // 1 may be followed by a levels folder numbered 2.
    fs::path folder = fs::temp_directory_path() / ("kerb-bench-" + std::to_string(::getpid()) + "-" + name +
                                                   "-" + std::to_string(++made));
    // Process ids come round again, so a folder of this name may be left from an earlier run.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

gs::Gameplay* gameplay(app::App& app) {
    return app.world().findFirst<gs::Gameplay>();
}

} // namespace

double millis(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The first two fields of statm are the total and the resident size, counted in pages: 25600
// resident pages of 4096 bytes give 100. If the file can't be read, the result is 0.
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapMegabytes() {
    const struct mallinfo2 info = ::mallinfo2();
    // Blocks that malloc maps on their own are not part of uordblks, so hblkhd is added to count
    // large allocations too.
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

BenchGame::BenchGame(const GameSetup& setup)
    : level_(setup.level), data_(freshFolder("data")), marks_(std::make_unique<Marks>()) {
    app::AppOptions o;
    o.dataDir = data_;
    o.levelsDir = setup.levels;
    o.headless = true;
    o.silent = true;
    o.seed = 7;
    o.width = setup.width;
    o.height = setup.height;
    o.nowUnixSeconds = 1798761600; // 2027-01-01 00:00 UTC
    app_ = std::make_unique<app::App>(o);
    engine::World& w = app_->world();
    // First and last in the drawing phase, and last at the end of the frame.
    Marks* times = marks_.get();
    // The hooks keep the raw pointer, which stays good because Marks lives on the heap and marks_
    // is declared before app_, so it is destroyed after it, also when this constructor throws.
    w.onPhase(
        Phase::Draw, [times] { times->drawStart = std::chrono::steady_clock::now(); },
        std::numeric_limits<int>::min());
    w.onPhase(
        Phase::Draw, [times] { times->drawEnd = std::chrono::steady_clock::now(); },
        std::numeric_limits<int>::max());
    w.onPhase(
        Phase::EndOfFrame, [times] { times->worldEnd = std::chrono::steady_clock::now(); },
        std::numeric_limits<int>::max());
    app_->setDrawing(setup.drawing);
    if (setup.submitOnly) w.system<engine::Graphics>().renderer().setCountingOnly(true);

    // Through the loading scene to the first level, then to the one asked for.
    for (int i = 0; i < 60 * 30 && !inPlay(); ++i)
        frame();
    if (!inPlay()) throw std::runtime_error("the game did not reach play");
    data::Profile::TutorialCompleted(true);
    reload();
    if (!settle()) {
        gs::Gameplay* g = gameplay(*app_);
        throw std::runtime_error("level " + std::to_string(level_) + " did not settle: phase " +
                                 (g ? std::string(gs::memberName(g->CurrentPhase())) : std::string("none")) +
                                 ", " + std::to_string(carsOnMap()) + " cars " +
                                 app::TestDriver(*app_).state().dump());
    }
}

BenchGame::~BenchGame() {
    // The app goes first, so that nothing of it still uses the data folder when that is removed.
    // The error code keeps a failed removal from throwing out of a destructor.
    app_.reset();
    std::error_code ignored;
    fs::remove_all(data_, ignored);
}

FrameTimes BenchGame::frame() {
    const auto start = Clock::now();
    // All marks start at the frame's own start, so a frame in which the drawing hooks don't run
    // reports 0 for drawing and not a span left from the frame before.
    marks_->drawStart = marks_->drawEnd = marks_->worldEnd = start;
    app_->frame(frameSeconds);
    const auto end = Clock::now();
    ++frames_;
    return {millis(end - start), millis(marks_->drawEnd - marks_->drawStart), millis(end - marks_->worldEnd),
            app_->world().system<engine::Graphics>().renderer().lastFrameDrawCalls()};
}

bool BenchGame::tapClearCar() {
    if (!gs::ParkingLotManager::HasInstance() || !inPlay()) return false;
    engine::Camera* camera = engine::Camera::main(app_->world());
    if (!camera) return false;
    // As a player does: a clear car of the colour the queue waits for; another
    // clear car only while a space would stay free for that colour, or when
    // nothing was tapped for a while (so a level that cannot go on ends).
    const gs::ParkingLotManager& lot = *gs::ParkingLotManager::Instance();
    const gs::GuestManager* queue = gs::GuestManager::Instance();
    // A flag and a value rather than an optional: the release compiler cannot see the optional's value
    // set on the path that reads it.
    const bool queueWaits = queue && !queue->guestList.empty();
    const gs::ObjectColor wanted = queueWaits ? queue->GetFirstGuestColor() : gs::ObjectColor{};
    // Cars already on their way are counted with the parked ones, since they will need a space as
    // well. With 6 spaces open, 2 cars parked and 1 driving, 3 are left and any colour may go;
    // with one more driving, only the wanted colour may.
    int taken = static_cast<int>(lot.CarInParking().size());
    for (const auto& h : lot.CarsInGame())
        if (const gs::CarControl* car = h.get(); car && car->isGoToParking) ++taken;
    const bool anyColour = lot.parkingSpaceOpened() - taken >= 3 || framesSinceTap_ >= stalledFrames;
    gs::CarControl* chosen = nullptr;
    for (const auto& h : lot.CarsInGame()) {
        gs::CarControl* car = h.get();
        if (!car || !car->object().activeInHierarchy() || !car->canInteract || car->isMove ||
            car->IsHiddenMystery() || !car->CheckCanMove())
            continue;
        // The first clear car of the wanted colour ends the search. Until one turns up, the first
        // other clear car is kept as the fallback, if any colour is allowed.
        if (queueWaits && car->ColorOfCar() == wanted) {
            chosen = car;
            break;
        }
        if (!chosen && anyColour) chosen = car;
    }
    if (!chosen) return false;
    const glm::vec2 p = camera->worldToScreen(chosen->transform().position());
    // The pointer is moved to the car before the press. The position is stored because the release
    // comes a frame later, when the car may have driven off, and must land on the same spot.
    app_->input().injectMove(p.x, p.y);
    app_->input().injectPress(p.x, p.y);
    pressed_ = std::pair{p.x, p.y};
    framesSinceTap_ = 0;
    return true;
}

FrameTimes BenchGame::playFrame(int tapEvery) {
    // A pending release goes before a new tap, so even with tapEvery at 1 a press comes at most
    // every second frame. Zero or less turns tapping off, and is tested before the remainder is
    // taken.
    if (pressed_) {
        app_->input().injectRelease(pressed_->first, pressed_->second);
        pressed_.reset();
    } else if (tapEvery > 0 && frames_ % tapEvery == 0) {
        (void)tapClearCar();
    }
    ++framesSinceTap_;
    return frame();
}

bool BenchGame::inPlay() {
    gs::Gameplay* g = gameplay(*app_);
    return g != nullptr && g->CurrentPhase() == gs::GamePhase::Play;
}

std::string BenchGame::phase() {
    gs::Gameplay* g = gameplay(*app_);
    return g ? std::string(gs::memberName(g->CurrentPhase())) : std::string("none");
}

bool BenchGame::needsReload() {
    return !inPlay();
}

double BenchGame::reload() {
    // A press still held is released first, so that it doesn't carry over into the new level.
    if (pressed_) {
        app_->input().injectRelease(pressed_->first, pressed_->second);
        pressed_.reset();
    }
    data::Profile::Level(level_);
    data::Profile::LevelDisplay(level_);
    // As the replay button does: the level starts afresh, not from the save of
    // the one left (which, left on the lose offer, is a full car park again).
    gs::SavedPlayingLevel::CleanSaveData();
    app_->world().loadScene(std::string(gs::GameplaySceneName));
    framesSinceTap_ = 0;
    // This frame runs unconditionally: the old level may still be in play, and the loop below
    // would then stop at once and take it for the new one.
    double spent = frame().total; // the scene goes at the end of this frame
    for (int i = 0; i < 60 * 10 && !inPlay(); ++i)
        spent += frame().total;
    if (!inPlay()) throw std::runtime_error("level " + std::to_string(level_) + " did not load");
    return spent;
}

std::size_t BenchGame::carsOnMap() {
    if (!gs::ParkingLotManager::HasInstance()) return 0;
    std::size_t n = 0;
    for (const auto& h : gs::ParkingLotManager::Instance()->CarsInGame())
        if (const gs::CarControl* car = h.get(); car && car->object().activeInHierarchy()) ++n;
    return n;
}

// Returns true after 31 frames at the earliest, which gives cars time to start moving, and false
// when the time runs out. The default of 20 seconds is 1200 frames of game time.
bool BenchGame::settle(double seconds) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        // A pop-up that opens with the level (a live event's, say) is closed as a player would.
        if (!inPlay() && i % 30 == 29) (void)app::TestDriver(*app_).press("close");
        bool moving = false;
        if (gs::ParkingLotManager::HasInstance())
            for (const auto& h : gs::ParkingLotManager::Instance()->CarsInGame())
                if (const gs::CarControl* car = h.get(); car && car->isMove) moving = true;
        if (inPlay() && !moving && i > 30) return true;
        frame();
    }
    return false;
}

void BenchGame::settleArt() {
    // A screenshot makes every picture the frame shows, at its size, at once.
    for (int round = 0; round < 2; ++round) {
        (void)app_->screenshot(data_ / "settle.png");
        for (int i = 0; i < 10; ++i)
            frame();
    }
}

fs::path tiledLevels(const fs::path& assets, int level, int copies) {
    using Json = nlohmann::ordered_json;
    const fs::path shipped = assets / "levels" / "Level";
    fs::path folder = freshFolder("levels");
    for (const auto& e : fs::directory_iterator(shipped))
        fs::copy_file(e.path(), folder / e.path().filename());

    // Read from the shipped folder, so the source is the heaviest level even when another one is
    // replaced, and the shipped file stays untouched.
    std::ifstream in(shipped / ("Level" + std::to_string(heaviestLevel) + ".json"));
    Json source = Json::parse(in);
    Json& data = source["LevelData"];
    const Json cars = data["CarInfo"];
    const Json guests = data["GuestColor"];

    // The copies in a grid of cells over the lot (x -5.4 to 5.4, y -7.6 to 2.8).
    const int columns = static_cast<int>(std::ceil(std::sqrt(copies * 10.8 / 10.4)));
    const int rows = (copies + columns - 1) / columns;
    const float cellWidth = 10.8F / static_cast<float>(columns);
    const float cellHeight = 10.4F / static_cast<float>(rows);
    const float shrink = std::min(cellWidth / 10.8F, cellHeight / 10.4F);
    Json tiled = Json::array();
    Json queue = Json::array();
    for (int k = 0; k < copies; ++k) {
        const float cx = -5.4F + cellWidth * (static_cast<float>(k % columns) + 0.5F);
        const float cy = -7.6F + cellHeight * (static_cast<float>(k / columns) + 0.5F);
        for (Json car : cars) {
            Json& p = car["carPosition"];
            p["x"] = cx + p["x"].get<float>() * shrink;
            // The lot's middle is at x 0 and y -2.4, so only y is shifted to measure from the
            // middle before it is shrunk and moved to the cell's centre.
            p["y"] = cy + (p["y"].get<float>() + 2.4F) * shrink;
            tiled.push_back(std::move(car));
        }
        // The whole queue is repeated for each copy, so guests of each colour grow in step with
        // the cars.
        for (const Json& g : guests)
            queue.push_back(g);
    }
    // The scale shrinks by the same factor as the distances between cars, which keeps their
    // spacing in proportion.
    data["LevelScaleFactor"] = data["LevelScaleFactor"].get<float>() * shrink;
    data["CarInfo"] = std::move(tiled);
    data["GuestColor"] = std::move(queue);
    data["ConeInfo"] = Json::array();
    std::ofstream(folder / ("Level" + std::to_string(level) + ".json")) << source.dump(2);
    return folder;
}

} // namespace kerb::bench
