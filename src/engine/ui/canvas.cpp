/*
 * Fits a root canvas's rectangle to the main camera's viewport: awake() and the refit() without
 * arguments work out a fit, and refit(fit) stores and applies it.
 */
#include "engine/ui/canvas.hpp"

#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace kerb::engine {

void Canvas::awake() {
    if (!object().get<RectTransform>()) object().add<RectTransform>();
    refit();
}

CanvasFit Canvas::fitFor(const World& world, glm::vec2 reference) {
    if (const Camera* camera = Camera::main(world)) return camera->viewport().canvas(reference);
    const Camera defaults;
    return Viewport::fit(defaults.screenSize(), defaults.wholeView(), glm::vec2(0.0F), defaults.aspects)
        .canvas(reference);
}

void Canvas::refit() {
    refit(fitFor(world(), referenceSize));
}

void Canvas::refit(const CanvasFit& fit) {
    fit_ = fit;
    // A nested canvas records the fit but keeps its own transform and rectangle.
    if (!isRoot()) return;
    Transform& t = transform();
    t.localRotation = glm::quat(1.0F, 0.0F, 0.0F, 0.0F);
    t.localScale = glm::vec3(1.0F);
    if (auto* rt = object().get<RectTransform>()) {
        rt->setAnchorMin(glm::vec2(0.0F));
        rt->setAnchorMax(glm::vec2(0.0F));
        rt->setPivot(glm::vec2(0.5F));
        rt->setSizeDelta(fit.size);
        rt->setAnchoredPosition(glm::vec2(0.0F));
    }
    // Set last, so the position ends at zero whatever the rectangle setters above did to it.
    t.localPosition = glm::vec3(0.0F);
}

bool Canvas::isRoot() const {
    for (const Object* o = object().parent(); o; o = o->parent())
        if (o->get<Canvas>()) return false;
    return true;
}

// The search starts at the object itself. Disabled groups are passed over, and a single enabled
// group with interactable off is enough to refuse.
bool groupsAllowInteraction(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->getAll<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

} // namespace kerb::engine
