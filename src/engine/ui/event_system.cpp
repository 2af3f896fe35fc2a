/*
 * Turns the frame's pointer state into calls on PointerHandler components. process() lays out the
 * canvases, finds the topmost hit, resolves it to a handler object and compares that with the
 * pressed and entered objects of earlier frames to choose the calls. The lookups run the same
 * raycast on a fresh layout of their own. What is remembered between frames is kept in handles,
 * while hits and nodes hold raw pointers into the current tree.
 */
#include "engine/ui/event_system.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

#include <cmath>
#include <utility>

namespace kerb::engine {

namespace {

// Two views of one component: the first answers for its lifetime and enabled state, the second
// takes the calls.
struct LiveHandler {
    Component* component;
    PointerHandler* handler;
};

std::vector<LiveHandler> liveHandlers(const Object& o) {
    std::vector<LiveHandler> out;
    for (const auto& c : o.components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get())) out.push_back({c.get(), h});
    return out;
}

// Canvas positions count from the centre, so a width of 1080 spans -540 to 540.
bool insideCanvas(const CanvasFit& fit, glm::vec2 p) {
    return std::abs(p.x) <= fit.size.x * 0.5F && std::abs(p.y) <= fit.size.y * 0.5F;
}

bool sameOrBelow(const Object* o, const Object& root) {
    return o && (o == &root || o->isDescendantOf(root));
}

} // namespace

std::vector<UIHit> raycastLayers(const std::vector<CanvasLayer>& layers, glm::vec2 pixel, bool firstOnly) {
    std::vector<UIHit> hits;
    // Layers and nodes are stored in drawing order, so both are walked backwards to meet what is
    // drawn last first.
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        const glm::vec2 p = layer->fit.fromPixel(pixel);
        if (layer->fit.scale <= 0 || !insideCanvas(layer->fit, p)) continue;
        for (auto node = layer->nodes.rbegin(); node != layer->nodes.rend(); ++node) {
            if (!node->blocksRaycasts || !insideClip(node->clip, p)) continue;
            const auto local = node->toLocal(p);
            if (!local) continue;
            for (Graphic* g : node->graphics()) {
                if (!g->raycastTarget || !g->hits(*local, node->rect)) continue;
                hits.push_back({node->object, g, layer->canvas});
                if (firstOnly) return hits;
                // One hit per object: the first of its graphics that takes the point stands for
                // the rest.
                break;
            }
        }
    }
    return hits;
}

EventSystem::EventSystem(World& world) : world_(world) {
    // The callback holds this, so the system must stay alive and in place for as long as the world
    // can run the phase.
    world.onPhase(
        Phase::Input, [this] { process(); }, kEventSystemOrder);
}

Object* EventSystem::handlerObject(Object* hit) {
    for (Object* o = hit; o; o = o->parent())
        if (!liveHandlers(*o).empty()) return o;
    return nullptr;
}

template <class F> void EventSystem::deliver(Object* target, F&& step) {
    if (!target || target->destroyed() || !target->activeInHierarchy()) return;
    // Handlers may add or remove components, or switch objects off, as they run.
    std::vector<std::pair<Handle<Component>, PointerHandler*>> handlers;
    // The list is fixed before the first call, and each entry is tested again just before its
    // turn. A handler that an earlier one switched off is skipped, and one added meanwhile is not
    // called for this step.
    for (const LiveHandler& h : liveHandlers(*target))
        handlers.emplace_back(h.component->handle(), h.handler);
    for (const auto& [component, handler] : handlers)
        if (component && component->isActiveAndEnabled()) step(*handler);
}

void EventSystem::moveEntered(Object* target, const PointerEvent& event) {
    Object* was = entered_.get();
    if (was == target) return;
    entered_ = target ? target->handle() : Handle<Object>();
    deliver(was, [&](PointerHandler& h) { h.onPointerExit(event); });
    deliver(target, [&](PointerHandler& h) { h.onPointerEnter(event); });
}

void EventSystem::setSelected(Object* object) {
    Object* was = selected_.get();
    if (was == object) return;
    // Changed before the calls go out, so a handler that reads selected() sees the new object, and
    // one that selects it again stops at the check above.
    selected_ = object ? object->handle() : Handle<Object>();
    PointerEvent event;
    event.pressPosition = pressPosition_;
    if (const Input* input = world_.findSystem<Input>()) event.position = input->pointerPosition();
    deliver(was, [&](PointerHandler& h) { h.onDeselect(event); });
    deliver(object, [&](PointerHandler& h) { h.onSelect(event); });
}

void EventSystem::process() {
    // Cleared ahead of the early returns, so a taken press counts for its own frame only.
    pressTaken_ = false;
    // Every frame, so that code reading rectangles sees the current screen.
    refitCanvases(world_);
    const Input* input = world_.findSystem<Input>();
    if (!input) return;
    const PointerState& p = input->pointer();
    // Nothing to tell while the pointer is up and was up.
    if (!p.pressed && !p.released && !p.held && !entered_) return;

    const auto layers = layOutCanvases(world_);
    const auto hits = raycastLayers(layers, p.position, true);
    Object* hit = hits.empty() ? nullptr : hits.front().object;
    Object* target = handlerObject(hit);
    // Changes on a press only, so later move, up and click events still carry the place where the
    // press began.
    if (p.pressed) pressPosition_ = p.position;
    PointerEvent event{p.position, pressPosition_, p.delta, hit};

    if (p.pressed) {
        pressTaken_ = hit != nullptr;
        moveEntered(target, event);
        pressed_ = target ? target->handle() : Handle<Object>();
        deliver(target, [&](PointerHandler& h) { h.onPointerDown(event); });
        // A press with no handler under it passes null, which clears the selection.
        setSelected(target);
    } else if (p.held) {
        // Only the entered object follows the pointer here; pressed_ stays, so sliding off a
        // button and back before the release still clicks it.
        moveEntered(target, event);
        if (p.delta != glm::vec2(0.0F))
            deliver(entered_.get(), [&](PointerHandler& h) { h.onPointerMove(event); });
    }
    // Not part of the branches above, so a press and release in one frame send down, up and click
    // in the same call.
    if (p.released) {
        // Emptied before the calls, so pressed() is already null inside onPointerUp and
        // onPointerClick. Pressed on A and released over B, A hears up and neither hears a click.
        Object* wasPressed = std::exchange(pressed_, Handle<Object>()).get();
        deliver(wasPressed, [&](PointerHandler& h) { h.onPointerUp(event); });
        if (wasPressed && wasPressed == target)
            deliver(wasPressed, [&](PointerHandler& h) { h.onPointerClick(event); });
        moveEntered(nullptr, event);
    } else if (!p.held) {
        // With no release to report, an object still entered from an earlier frame gets its exit
        // here.
        moveEntered(nullptr, event);
    }
}

std::vector<UIHit> EventSystem::raycastAll(glm::vec2 pixel) {
    return raycastLayers(layOutCanvases(world_), pixel, false);
}

std::optional<UIHit> EventSystem::raycast(glm::vec2 pixel) {
    auto hits = raycastLayers(layOutCanvases(world_), pixel, true);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

bool EventSystem::covered(const Object& target, glm::vec2 pixel) {
    const auto top = raycast(pixel);
    // No hit at all counts as covered too, since a tap there would not reach the target.
    return !top || !sameOrBelow(top->object, target);
}

std::vector<ButtonSpot> EventSystem::buttons() {
    const auto layers = layOutCanvases(world_);
    std::vector<ButtonSpot> out;
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        for (auto node = layer->nodes.rbegin(); node != layer->nodes.rend(); ++node) {
            // Raycasts do not look at alpha, so an object skipped here can still cover others.
            if (node->alpha <= 0) continue;
            bool clickable = false;
            for (const LiveHandler& h : liveHandlers(*node->object))
                clickable = clickable || h.handler->clickable();
            if (!clickable) continue;
            const draw::Rect& r = node->rect;
            const glm::vec2 centre = node->toCanvasPoint({r.x + r.width * 0.5F, r.y + r.height * 0.5F});
            if (!insideCanvas(layer->fit, centre) || !insideClip(node->clip, centre)) continue;
            const glm::vec2 pixel = layer->fit.toPixel(centre);
            // A full raycast at the centre decides: when another handler's object takes the point,
            // or none does, the spot is still listed but marked as not reachable.
            const auto top = raycastLayers(layers, pixel, true);
            const bool reachable = !top.empty() && handlerObject(top.front().object) == node->object;
            out.push_back({node->object->name(), pixel, node->object->handle(), reachable});
        }
    }
    return out;
}

} // namespace kerb::engine
