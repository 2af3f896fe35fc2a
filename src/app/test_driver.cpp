/*
 * Turns one line of text into one action on the running app and one JSON reply. execute reads the
 * command word, checks the arguments, calls the matching method and turns a thrown exception into
 * a failed reply. Commands that need the game to react inject input or time and then run
 * app_.frame with the fixed frameSeconds, so the result does not depend on the real clock. press
 * finds a button through the event system and passes its centre to tap, while state reads the
 * world without running a frame.
 */
#include "app/test_driver.hpp"

#include "app/app.hpp"
#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "engine/draw/markup.hpp"
#include "engine/input/input.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "game/puzzle/car_park_view.hpp"
#include "game/puzzle/gameplay.hpp"

#include <cmath>
#include <sstream>

namespace kerb::app {

using Json = nlohmann::ordered_json;
using namespace kerb::engine;

namespace {

Json ok() {
    return Json{{"ok", true}};
}
Json fail(std::string message) {
    return Json{{"ok", false}, {"error", std::move(message)}};
}

// A text is visible when its object is on and no group above fades it out.
bool visible(const Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    // The walk starts at the text's own object and goes up to the root, so a group at any level
    // counts. Partial fading does not hide: with alpha 0.3 the text is still listed.
    for (const Object* o = &c.object(); o; o = o->parent())
        if (const auto* g = o->get<CanvasGroup>(); g && g->enabled() && g->alpha <= 0.0F) return false;
    return true;
}

// The level in play, when there is one: phase, counters, queue and car park.
void addPuzzleState(World& w, Json& s) {
    namespace gs = Game::Gameplay::Scripts;
    using kerb::data::Profile;
    auto* gameplay = w.findFirst<gs::Gameplay>();
    // With no level in play the phase is an empty string and the guest list an empty array, so a
    // reader finds the same keys in every reply.
    s["phase"] = gameplay ? std::string(gs::memberName(gameplay->CurrentPhase())) : "";
    // These values come from the profile and not from the gameplay object, so they are reported
    // outside a level too.
    s["level"] = Profile::Level();
    s["levelDisplay"] = Profile::LevelDisplay();
    s["coins"] = Profile::CoinAmount();
    Json guests = Json::array();
    if (gameplay)
        for (auto c : gameplay->guest)
            guests.push_back(static_cast<int>(c));
    s["guests"] = std::move(guests);
    const gs::CarParkView view = gs::describeCarPark(w);
    Json spaces = Json::array();
    // Positions go out as whole numbers, halves rounded away from zero: 12.5 becomes 13 and -12.5
    // becomes -13.
    for (const auto& sp : view.spaces)
        spaces.push_back(Json{
            {"name", sp.name}, {"status", sp.status}, {"x", std::lround(sp.x)}, {"y", std::lround(sp.y)}});
    s["spaces"] = std::move(spaces);
    Json cars = Json::array();
    for (const auto& c : view.cars)
        cars.push_back(Json{{"color", c.color},
                            {"size", c.size},
                            {"x", std::lround(c.x)},
                            {"y", std::lround(c.y)},
                            {"clear", c.clear},
                            {"hidden", c.hidden},
                            {"moving", c.moving}});
    s["cars"] = std::move(cars);
    Json parked = Json::array();
    for (const auto& c : view.parked)
        parked.push_back(Json{{"color", c.color}, {"seats", c.seats}, {"taken", c.taken}});
    s["parked"] = std::move(parked);
}

} // namespace

void TestDriver::wait(double seconds) {
    // The time is rounded to the nearest whole frame: 0.5 seconds gives 30 frames, 0.01 gives 1
    // and 0.005 gives none. A negative time counts as 0.
    const auto frames = static_cast<long>(std::lround(std::max(seconds, 0.0) / frameSeconds));
    // A quit requested during one of the frames ends the wait early.
    for (long i = 0; i < frames && !app_.quitRequested(); ++i)
        app_.frame(frameSeconds);
}

void TestDriver::tap(float x, float y) {
    Input& in = app_.input();
    // The pointer is moved first, so it is already at the spot when it goes down. Press and
    // release are injected in separate frames, which lets the game see the pointer held for one
    // frame.
    in.injectMove(x, y);
    in.injectPress(x, y);
    app_.frame(frameSeconds);
    in.injectRelease(x, y);
    app_.frame(frameSeconds);
}

Json TestDriver::press(std::string_view name) {
    auto* events = app_.world().findSystem<EventSystem>();
    if (!events) return fail("the interface is not running");
    // The first spot with the name decides. A covered button gets its own error, so a caller can
    // tell it from a name that is not there.
    for (const ButtonSpot& spot : events->buttons()) {
        if (spot.name != name) continue;
        if (!spot.reachable) return fail(std::string("button is covered: ") + std::string(name));
        tap(spot.centre.x, spot.centre.y);
        return ok();
    }
    return fail(std::string("no visible button named ") + std::string(name));
}

void TestDriver::type(std::string_view text) {
    app_.input().injectText(text);
    app_.frame(frameSeconds);
}

Json TestDriver::state() {
    World& w = app_.world();
    Json s;
    s["ok"] = true;
    s["scene"] = w.activeScene() ? w.activeScene()->name() : "";
    addPuzzleState(w, s);
    Json buttons = Json::array();
    // Covered buttons are left out here, although press still reports them by name.
    if (auto* events = w.findSystem<EventSystem>())
        for (const ButtonSpot& spot : events->buttons())
            if (spot.reachable)
                buttons.push_back(Json{{"name", spot.name},
                                       {"x", std::lround(spot.centre.x)},
                                       {"y", std::lround(spot.centre.y)}});
    s["buttons"] = std::move(buttons);
    Json texts = Json::array();
    // The markup is removed before the test for emptiness, so a text made of tags alone is not
    // listed.
    auto add = [&texts](const std::string& t) {
        std::string plain = draw::stripMarkup(t);
        if (!plain.empty()) texts.push_back(std::move(plain));
    };
    for (auto* t : w.findAll<TextGraphic>())
        if (visible(*t)) add(t->text);
    for (auto* t : w.findAll<TextRenderer>())
        if (visible(*t)) add(t->text);
    s["texts"] = std::move(texts);
    return s;
}

Json TestDriver::execute(std::string_view line) {
    // Arguments are read from the same stream after the command word, and words beyond those a
    // command needs are ignored: "tap 10 20 30" taps at 10, 20.
    std::istringstream in{std::string(line)};
    std::string command;
    in >> command;
    try {
        if (command.empty()) return fail("empty command");
        if (command == "wait") {
            double seconds = 0;
            // A negative time is refused here, because wait itself would quietly treat it as 0.
            if (!(in >> seconds) || seconds < 0) return fail("usage: wait SECONDS");
            wait(seconds);
            return ok();
        }
        if (command == "tap") {
            float x = 0;
            float y = 0;
            if (!(in >> x >> y)) return fail("usage: tap X Y");
            tap(x, y);
            return ok();
        }
        if (command == "press") {
            std::string name;
            if (!(in >> name)) return fail("usage: press NAME");
            return press(name);
        }
        if (command == "type") {
            std::string rest;
            // Takes the rest of the line with its inner spaces. With nothing after the command the
            // text stays empty, and type still runs its one frame.
            std::getline(in >> std::ws, rest);
            type(rest);
            return ok();
        }
        if (command == "away") {
            double seconds = 0;
            if (!(in >> seconds) || seconds < 0) return fail("usage: away SECONDS");
            app_.away(seconds);
            // One frame lets the game respond to the absence before the reply is sent.
            app_.frame(frameSeconds);
            return ok();
        }
        if (command == "shot") {
            std::string file;
            std::getline(in >> std::ws, file);
            if (file.empty()) return fail("usage: shot FILE");
            if (auto failure = app_.screenshot(file)) return fail(*failure);
            return ok();
        }
        if (command == "state") return state();
        if (command == "quit") {
            // The flag tells the caller, through finished(), to stop sending lines, while the
            // request tells the app. No frame runs here.
            finished_ = true;
            app_.requestQuit();
            return ok();
        }
        return fail("unknown command: " + command);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}

} // namespace kerb::app
