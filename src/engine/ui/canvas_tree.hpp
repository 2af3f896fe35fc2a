// The interface as it stands at one moment: every root canvas, lowest first,
// each with its active objects in drawing order (a parent before its children,
// siblings in order) and what each one inherits: where it is on the canvas,
// its groups' opacity, interactability and blocking, and its clip. Laying it
// out refits the canvases and brings every rectangle transform in line, so
// hitting and drawing read the same geometry.
#pragma once

#include "engine/draw/geometry.hpp"
#include "engine/render/viewport.hpp"

#include <glm/glm.hpp>
#include <optional>
#include <vector>

namespace kerb::engine {

class Canvas;
class Graphic;
class Object;
class World;

struct CanvasNode {
    Object* object = nullptr;
    glm::mat4 toCanvas{1.0F};
    draw::Rect rect; // in the object's own units
    float alpha = 1; // product of the groups above and on it
    bool interactable = true;
    bool blocksRaycasts = true;
    // On the canvas, axis-aligned; nothing when no mask lies above.
    std::optional<draw::Rect> clip;

    [[nodiscard]] glm::vec2 toCanvasPoint(glm::vec2 local) const;
    [[nodiscard]] std::optional<glm::vec2> toLocal(glm::vec2 canvas) const;
    // Enabled graphics on the object, in component order.
    [[nodiscard]] std::vector<Graphic*> graphics() const;
};

struct CanvasLayer {
    Canvas* canvas = nullptr;
    CanvasFit fit;
    std::vector<CanvasNode> nodes;
};

[[nodiscard]] std::vector<CanvasLayer> layOutCanvases(World& world);
// Only refits the root canvases, lowest first, to the current screen; the
// rectangles below them follow when next read. Returns them.
std::vector<Canvas*> refitCanvases(World& world);

// Whether a canvas point lies inside a clip (no clip: always).
[[nodiscard]] bool insideClip(const std::optional<draw::Rect>& clip, glm::vec2 canvas);

} // namespace kerb::engine
