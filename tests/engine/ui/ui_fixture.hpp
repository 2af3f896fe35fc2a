// Shared by the interface tests: a world with input, the event system, a
// camera on a screen of a chosen size, one canvas, and quick ways to place
// rectangles and tap pixels.
#pragma once

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerb::engine::testing {

struct Place {
    glm::vec2 anchorMin{0.5F};
    glm::vec2 anchorMax{0.5F};
    glm::vec2 pivot{0.5F};
    glm::vec2 position{0.0F};
    glm::vec2 size{100.0F};
};

class UiTest : public ::testing::Test {
  protected:
    World world;
    Input& input = world.addSystem<Input>(world);
    EventSystem& events = world.addSystem<EventSystem>(world);
    Camera& camera_;
    Object& canvasObject_;
    Canvas& canvas;

    UiTest()
        : camera_(world.createObject("Camera").add<Camera>()), canvasObject_(world.createObject("Canvas")),
          canvas(canvasObject_.add<Canvas>()) {}

    void screen(int width, int height) { camera_.setScreenSize({width, height}); }
    void frame() { world.frame(1.0F / 60.0F); }

    Object& rect(Object& parent, const std::string& name, const Place& p) {
        Object& o = world.createObject(name, &parent);
        auto& rt = o.add<RectTransform>();
        rt.setAnchorMin(p.anchorMin);
        rt.setAnchorMax(p.anchorMax);
        rt.setPivot(p.pivot);
        rt.setSizeDelta(p.size);
        rt.setAnchoredPosition(p.position);
        return o;
    }
    Object& rect(const std::string& name, const Place& p) { return rect(canvasObject_, name, p); }
    // A raycast-target image of `size` centred at a canvas point.
    Image& box(Object& parent, const std::string& name, glm::vec2 centre,
               glm::vec2 size = glm::vec2(100.0F)) {
        return rect(parent, name, {.position = centre, .size = size}).add<Image>();
    }
    Image& box(const std::string& name, glm::vec2 centre, glm::vec2 size = glm::vec2(100.0F)) {
        return box(canvasObject_, name, centre, size);
    }

    // The pixel of a canvas point on the current screen.
    glm::vec2 pixel(glm::vec2 canvasPoint) const {
        return Canvas::fitFor(world, canvas.referenceSize).toPixel(canvasPoint);
    }
    // The pixel at the centre of an object's rectangle.
    glm::vec2 centreOf(const Object& o) {
        for (const CanvasLayer& layer : layOutCanvases(world))
            for (const CanvasNode& n : layer.nodes)
                if (n.object == &o)
                    return layer.fit.toPixel(
                        n.toCanvasPoint({n.rect.x + n.rect.width / 2, n.rect.y + n.rect.height / 2}));
        ADD_FAILURE() << o.name() << " is not laid out";
        return {};
    }

    void press(glm::vec2 px) {
        input.injectPress(px.x, px.y);
        frame();
    }
    void move(glm::vec2 px) {
        input.injectMove(px.x, px.y);
        frame();
    }
    void release(glm::vec2 px) {
        input.injectRelease(px.x, px.y);
        frame();
    }
    void tap(glm::vec2 px) {
        press(px);
        release(px);
    }

    Object& root() { return canvasObject_; }
};

} // namespace kerb::engine::testing
