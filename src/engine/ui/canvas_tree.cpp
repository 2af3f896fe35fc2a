/*
 * Flattens the interface into lists of nodes in drawing order. refitCanvases() picks, sorts and
 * refits the roots; layOutCanvases() then walks each tree depth first, handing the matrix, group
 * settings and clip down by value, so that one sibling's settings do not reach the next. The refit
 * has to come before the walk, which reads the sizes it set. Nodes hold raw object pointers, so a
 * layout is good only while those objects live.
 */
#include "engine/ui/canvas_tree.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <cmath>

namespace kerb::engine {

namespace {

struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    std::optional<draw::Rect> clip;
};

// Takes all four corners through the matrix, since after a rotation or a mirroring any of them may
// be the lowest. The result is the upright box around them: a 100 x 100 square turned by 45
// degrees gives one about 141 wide.
draw::Rect canvasBox(const CanvasNode& node) {
    const draw::Rect& r = node.rect;
    const glm::vec2 corners[] = {node.toCanvasPoint({r.x, r.y}), node.toCanvasPoint({r.x + r.width, r.y}),
                                 node.toCanvasPoint({r.x, r.y + r.height}),
                                 node.toCanvasPoint({r.x + r.width, r.y + r.height})};
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

draw::Rect intersect(const draw::Rect& a, const draw::Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet give a zero size, not a negative one: x spans 0 to 10 and 20 to
    // 30 give left 20, right 10, width 0.
    return {left, bottom, std::max(0.0F, right - left), std::max(0.0F, top - bottom)};
}

void walk(Object& o, const glm::mat4& parent, Inherited inherited, bool root, std::vector<CanvasNode>& out) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    // Has to run before the local matrix and rectangle are read below. The root is left out, as
    // refit() has already placed it.
    if (const auto* rt = o.get<RectTransform>(); rt && !root) rt->sync();
    for (const CanvasGroup* g : o.getAll<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Each factor is held to 0..1, so a group can only fade what it inherits: 0.5 inside 0.5
        // gives 0.25.
        inherited.alpha *= std::clamp(g->alpha, 0.0F, 1.0F);
        inherited.interactable = inherited.interactable && g->interactable;
        inherited.blocksRaycasts = inherited.blocksRaycasts && g->blocksRaycasts;
    }
    CanvasNode node;
    node.object = &o;
    node.toCanvas = root ? glm::mat4(1.0F) : parent * o.transform().localMatrix();
    node.rect = rectOf(o);
    node.alpha = inherited.alpha;
    node.interactable = inherited.interactable;
    node.blocksRaycasts = inherited.blocksRaycasts;
    node.clip = inherited.clip;
    out.push_back(node);
    // Comes after the node is stored, so a mask clips its descendants but not its own object.
    if (const auto* mask = o.get<RectMask>(); mask && mask->enabled()) {
        const draw::Rect box = canvasBox(node);
        inherited.clip = inherited.clip ? intersect(*inherited.clip, box) : box;
    }
    const glm::mat4 here = node.toCanvas;
    for (Object* child : o.children())
        walk(*child, here, inherited, false, out);
}

} // namespace

glm::vec2 CanvasNode::toCanvasPoint(glm::vec2 local) const {
    return glm::vec2(toCanvas * glm::vec4(local, 0.0F, 1.0F));
}

std::optional<glm::vec2> CanvasNode::toLocal(glm::vec2 canvas) const {
    // Only the plane matters: invert the 2D part of the matrix.
    const glm::mat2 m{glm::vec2(toCanvas[0]), glm::vec2(toCanvas[1])};
    const float det = glm::determinant(m);
    // A scale of zero on an axis flattens the object to a line or a point, and then no single
    // local point answers to a canvas point.
    if (std::abs(det) < 1e-9F) return std::nullopt;
    return glm::inverse(m) * (canvas - glm::vec2(toCanvas[3]));
}

std::vector<Graphic*> CanvasNode::graphics() const {
    std::vector<Graphic*> out;
    for (Graphic* g : object->getAll<Graphic>())
        if (g->enabled()) out.push_back(g);
    return out;
}

bool insideClip(const std::optional<draw::Rect>& clip, glm::vec2 p) {
    if (!clip) return true;
    return p.x >= clip->x && p.x <= clip->x + clip->width && p.y >= clip->y && p.y <= clip->y + clip->height;
}

std::vector<Canvas*> refitCanvases(World& world) {
    std::vector<Canvas*> roots;
    for (Canvas* c : world.findAll<Canvas>())
        if (c->isActiveAndEnabled() && c->isRoot()) roots.push_back(c);
    // Stable, so canvases with equal sortingOrder stay in the order findAll() gave.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* c : roots)
        c->refit();
    return roots;
}

std::vector<CanvasLayer> layOutCanvases(World& world) {
    const std::vector<Canvas*> roots = refitCanvases(world);
    std::vector<CanvasLayer> layers;
    layers.reserve(roots.size());
    for (Canvas* c : roots) {
        CanvasLayer layer;
        layer.canvas = c;
        layer.fit = c->fit();
        walk(c->object(), glm::mat4(1.0F), {}, true, layer.nodes);
        layers.push_back(std::move(layer));
    }
    return layers;
}

} // namespace kerb::engine
