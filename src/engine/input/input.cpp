/*
 * Turns SDL mouse, touch and keyboard events into one pointer, a piece of text and a list of keys
 * that change once per frame. handleEvent() and the inject calls only queue what arrives; latch(),
 * run in the world's Input phase, moves it into the state that is read. Window and touch positions
 * are converted to pixels as they are queued, so setWindowGeometry() has to be given the current
 * sizes before events come in. For SDL events, either the left mouse button or one finger holds
 * the pointer at a time.
 */
#include "engine/input/input.hpp"

#include <SDL.h>
#include <algorithm>
#include <optional>
#include <utility>

namespace kerb::engine {

// The callback captures this object, so it must stay at its address for as long as the world runs
// the phase.
Input::Input(World& world) {
    world.onPhase(
        Phase::Input, [this] { latch(); }, kInputLatchOrder);
}

void Input::setWindowGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    // Sizes of zero or less keep the last good geometry and avoid a division by zero.
    if (windowWidth <= 0 || windowHeight <= 0 || pixelWidth <= 0 || pixelHeight <= 0) return;
    // A window of 540 x 960 points with 1080 x 1920 pixels gives a scale of 2, so a mouse at (100,
    // 50) lands on pixel (200, 100).
    pointScale_ = {static_cast<float>(pixelWidth) / static_cast<float>(windowWidth),
                   static_cast<float>(pixelHeight) / static_cast<float>(windowHeight)};
    pixelSize_ = {static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
}

glm::vec2 Input::fromWindow(float x, float y) const {
    return glm::vec2(x, y) * pointScale_;
}
// SDL reports fingers as fractions of the window, so the pixel size is the factor: (0.5, 0.25) in
// 1080 x 1920 is (540, 480).
glm::vec2 Input::fromTouch(float fx, float fy) const {
    return glm::vec2(fx, fy) * pixelSize_;
}

void Input::queuePointer(PointerEvent::Kind kind, glm::vec2 position) {
    queue_.push_back({kind, position});
}

// Injected positions are taken as pixels already, and source_ is neither checked nor changed.
void Input::injectPress(float x, float y) {
    queuePointer(PointerEvent::Kind::Press, {x, y});
}
void Input::injectRelease(float x, float y) {
    queuePointer(PointerEvent::Kind::Release, {x, y});
}
void Input::injectMove(float x, float y) {
    queuePointer(PointerEvent::Kind::Move, {x, y});
}
void Input::injectText(std::string_view utf8) {
    pendingText_ += utf8;
}
void Input::injectKey(Key key) {
    pendingKeys_.push_back(key);
}

namespace {
// Printable characters are left out on purpose of the mapping: they arrive as SDL_TEXTINPUT, and
// listing them here would report them twice.
std::optional<Key> editingKey(SDL_Keycode code) {
    switch (code) {
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Enter;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    default:
        return std::nullopt;
    }
}
} // namespace

void Input::handleEvent(const SDL_Event& event) {
    using Kind = PointerEvent::Kind;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches come as finger events; SDL's mouse copies of them are dropped.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
        const glm::vec2 at =
            fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
        // A press claims the pointer only when nothing holds it, and a release counts only from
        // the holder. A click made during a touch is thus ignored as a whole.
        if (event.type == SDL_MOUSEBUTTONDOWN && source_ == Source::None) {
            source_ = Source::Mouse;
            queuePointer(Kind::Press, at);
        } else if (event.type == SDL_MOUSEBUTTONUP && source_ == Source::Mouse) {
            source_ = Source::None;
            queuePointer(Kind::Release, at);
        }
        return;
    }
    case SDL_MOUSEMOTION:
        // Movement with no button down is queued as well, so the pointer follows a hovering mouse.
        if (event.motion.which == SDL_TOUCH_MOUSEID || source_ == Source::Touch) return;
        queuePointer(Kind::Move,
                     fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        const glm::vec2 at = fromTouch(event.tfinger.x, event.tfinger.y);
        const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
        if (event.type == SDL_FINGERDOWN) {
            // Only the first touch drives the pointer; later ones wait until it lifts.
            if (source_ != Source::None) return;
            source_ = Source::Touch;
            finger_ = id;
            queuePointer(Kind::Press, at);
            return;
        }
        // Other fingers are ignored even after the first has lifted, until one of them comes down
        // anew.
        if (source_ != Source::Touch || id != finger_) return;
        if (event.type == SDL_FINGERUP) {
            source_ = Source::None;
            queuePointer(Kind::Release, at);
        } else {
            queuePointer(Kind::Move, at);
        }
        return;
    }
    case SDL_TEXTINPUT:
        pendingText_ += event.text.text;
        return;
    case SDL_KEYDOWN:
        // SDL repeats this event while a key is held down, so a held Backspace keeps adding
        // entries.
        if (auto key = editingKey(event.key.keysym.sym)) pendingKeys_.push_back(*key);
        return;
    default:
        return;
    }
}

// If press, release, press are queued, this frame ends with pressed and released both true and
// held false. The second press stays queued and makes the next frame's pressed.
void Input::latch() {
    using Kind = PointerEvent::Kind;
    const glm::vec2 before = pointer_.position;
    pointer_.pressed = false;
    pointer_.released = false;
    while (!queue_.empty()) {
        const PointerEvent e = queue_.front();
        // A second press after a release in the same frame waits for the next
        // frame, so that quick taps are never merged or lost.
        if (e.kind == Kind::Press && pointer_.released) break;
        queue_.pop_front();
        switch (e.kind) {
        case Kind::Press:
            // A press while held, or a release while not held, is dropped whole and does not move
            // the pointer.
            if (pointer_.held) break;
            pointer_.pressed = true;
            pointer_.held = true;
            pointer_.position = e.position;
            break;
        case Kind::Release:
            if (!pointer_.held) break;
            pointer_.released = true;
            pointer_.held = false;
            pointer_.position = e.position;
            break;
        case Kind::Move:
            pointer_.position = e.position;
            break;
        }
    }
    // The net movement over the frame, including the jump to where a new touch lands.
    pointer_.delta = pointer_.position - before;
    // Taking the pending text and keys leaves both empty, so each entry is seen for one frame.
    // They are taken in full even when a press was held back above.
    text_ = std::exchange(pendingText_, {});
    keys_ = std::exchange(pendingKeys_, {});
}

bool Input::keyPressed(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

void Input::setTextEntry(bool on) {
    // SDL is called only on a change, so this may be set every frame.
    if (textEntry_ == on) return;
    textEntry_ = on;
    // Without a video subsystem (tests, the headless driver) there is nothing to switch.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

} // namespace kerb::engine
