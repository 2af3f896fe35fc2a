// The interface's side of the pointer. In the frame's input phase, after the
// input latch, it finds the topmost graphic under the pointer (canvases by
// sorting order, then hierarchy order: children over parents, later siblings
// over earlier ones; graphics in groups that do not block are passed over,
// and a mask hides what lies outside it) and tells the handler on it or on its
// nearest parent: enter, down and select on a press; move and enter or exit
// while held; up, click (when released on the handler it was pressed on) and
// exit on release.
//
// It also refits the canvases every frame, so rectangles read in the frame's
// steps match the current screen.
//
// A press that lands on any raycast-target graphic is taken by the interface:
// game input reads pressTakenByUI() and leaves such a press alone, so a tap on
// the interface never reaches the car park below.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/pointer.hpp"

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

namespace kerb::engine {

class Canvas;
class Graphic;

// After the input latch; game code that reads taps runs later, in the per-frame steps.
inline constexpr int kEventSystemOrder = 0;

struct UIHit {
    Object* object = nullptr;
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// A button-like handler as a driver sees it.
struct ButtonSpot {
    std::string name;
    glm::vec2 centre{0.0F}; // pixels
    Handle<Object> object;
    bool reachable = false; // a tap at its centre reaches it
};

class EventSystem final : public System {
  public:
    explicit EventSystem(World& world);

    // Whether this frame's press landed on the interface.
    [[nodiscard]] bool pressTakenByUI() const { return pressTaken_; }

    [[nodiscard]] Object* selected() const { return selected_.get(); }
    // Moves the selection, telling the old and the new handler.
    void setSelected(Object* object);
    [[nodiscard]] Object* pressed() const { return pressed_.get(); }

    // --- lookups, on the interface as it stands now -------------------------
    // Raycast-target graphics under a pixel, topmost first.
    [[nodiscard]] std::vector<UIHit> raycastAll(glm::vec2 pixel);
    [[nodiscard]] std::optional<UIHit> raycast(glm::vec2 pixel);
    // Every visible handler that a tap would set off now, topmost first.
    [[nodiscard]] std::vector<ButtonSpot> buttons();
    // Whether the topmost graphic at `pixel` lies outside `target`'s subtree.
    [[nodiscard]] bool covered(const Object& target, glm::vec2 pixel);

    // The object whose handlers hear about a hit: the hit object or its
    // nearest parent with a live pointer handler.
    [[nodiscard]] static Object* handlerObject(Object* hit);

    // The input-phase step; the world calls it.
    void process();

  private:
    template <class F> void deliver(Object* target, F&& step);
    void moveEntered(Object* target, const PointerEvent& event);

    World& world_;
    Handle<Object> pressed_;
    Handle<Object> entered_;
    Handle<Object> selected_;
    glm::vec2 pressPosition_{0.0F};
    bool pressTaken_ = false;
};

// The topmost hits of a laid-out interface.
[[nodiscard]] std::vector<UIHit> raycastLayers(const std::vector<CanvasLayer>& layers, glm::vec2 pixel,
                                               bool firstOnly);

} // namespace kerb::engine
