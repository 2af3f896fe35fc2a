// The player's input for one frame: the primary pointer (the left mouse button
// or the first touch, whichever went down first), the text typed and the
// editing keys pressed. Events arrive from SDL or are injected by a driver;
// they are latched at the start of the frame's input phase, so every component
// sees the same state for the whole frame. Positions are in drawable pixels,
// origin top left.
#pragma once

#include "engine/core/world.hpp"

#include <cstdint>
#include <deque>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

union SDL_Event;

namespace kerb::engine {

// The latch runs first in the input phase; the interface's event system and
// anything else that reads the pointer in that phase comes after it.
inline constexpr int kInputLatchOrder = -1000;

enum class Key { Backspace, Delete, Enter, Escape, Left, Right, Home, End };

struct PointerState {
    glm::vec2 position{0.0F};
    glm::vec2 delta{0.0F}; // movement since the previous frame
    bool pressed = false;  // went down during this frame
    bool released = false; // went up during this frame
    bool held = false;     // down at the end of this frame
};

class Input final : public System {
  public:
    explicit Input(World& world);

    // --- feeding --------------------------------------------------------
    void handleEvent(const SDL_Event& event);
    void injectPress(float x, float y);
    void injectRelease(float x, float y);
    void injectMove(float x, float y);
    void injectText(std::string_view utf8);
    void injectKey(Key key);
    // Window points to drawable pixels (they differ on high-density screens);
    // touches arrive as fractions of the window and are scaled by the pixel size.
    void setWindowGeometry(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // --- this frame -----------------------------------------------------
    [[nodiscard]] const PointerState& pointer() const { return pointer_; }
    [[nodiscard]] glm::vec2 pointerPosition() const { return pointer_.position; }
    [[nodiscard]] bool pointerPressed() const { return pointer_.pressed; }
    [[nodiscard]] bool pointerReleased() const { return pointer_.released; }
    [[nodiscard]] bool pointerHeld() const { return pointer_.held; }
    [[nodiscard]] const std::string& typedText() const { return text_; }
    [[nodiscard]] bool keyPressed(Key key) const;

    // A text field has focus: the platform's text entry (and its on-screen
    // keyboard, where there is one) is switched on.
    void setTextEntry(bool on);
    [[nodiscard]] bool textEntry() const { return textEntry_; }

    // Moves the queued events into this frame's state. The world calls it at
    // the start of its input phase.
    void latch();

  private:
    enum class Source { None, Mouse, Touch };
    struct PointerEvent {
        enum class Kind { Press, Release, Move } kind;
        glm::vec2 position;
    };
    void queuePointer(PointerEvent::Kind kind, glm::vec2 position);
    [[nodiscard]] glm::vec2 fromWindow(float x, float y) const;
    [[nodiscard]] glm::vec2 fromTouch(float fx, float fy) const;

    std::deque<PointerEvent> queue_;
    std::string pendingText_;
    std::vector<Key> pendingKeys_;

    PointerState pointer_;
    std::string text_;
    std::vector<Key> keys_;

    Source source_ = Source::None; // which device holds the pointer down
    std::int64_t finger_ = 0;      // the touch that holds it, when a touch does
    glm::vec2 pointScale_{1.0F};
    glm::vec2 pixelSize_{1080.0F, 1920.0F};
    bool textEntry_ = false;
};

} // namespace kerb::engine
