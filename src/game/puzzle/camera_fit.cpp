/*
 * Zooms and moves the camera so that a world rectangle fills the screen area left between the
 * interface bands. Each Fit first gives the view the frame's shape and refits the canvases, then
 * measures every counted band as a range of pixel rows, and cuts the frame down to the free
 * rectangle. FitInto turns that rectangle into a zoom and a centre. Bands are measured in screen
 * pixels with y down, and FitInto alone converts to world units.
 */
#include "game/puzzle/camera_fit.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_tree.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

#include <algorithm>
#include <array>
#include <limits>

namespace Game::Gameplay::Scripts {

namespace {

using kerb::engine::draw::PixelRect;
using kerb::engine::draw::Rect;

// Brings the rectangles from the root down to `o` in line with their parents' sizes, so that the
// transforms read canvas positions.
void syncFromRoot(const kerb::engine::Object& o) {
    // The parent goes first, since a rectangle is worked out from its parent's size.
    if (const kerb::engine::Object* parent = o.parent()) syncFromRoot(*parent);
    if (const auto* rt = o.get<kerb::engine::RectTransform>()) rt->sync();
}

// Grows `rows` (the lowest and highest screen pixel rows, y down) by the rectangle of `o`.
void addRows(const kerb::engine::Object& o, const kerb::engine::RectTransform& rt,
             const kerb::engine::CanvasFit& fit, glm::vec2& rows) {
    const Rect r = rt.rect();
    // Nothing is added for an empty rectangle, so `rows` keeps its inverted start and Fit can tell
    // that nothing was measured.
    if (r.empty()) return;
    const glm::mat4 toCanvas = o.transform().localToWorld();
    for (const glm::vec2 corner :
         std::array{glm::vec2(r.x, r.y), glm::vec2(r.x + r.width, r.y), glm::vec2(r.x, r.y + r.height),
                    glm::vec2(r.x + r.width, r.y + r.height)}) {
        // Each corner is projected on its own, because under a rotation any of the four can be the
        // highest or lowest.
        const float y = fit.toPixel(glm::vec2(toCanvas * glm::vec4(corner, 0.0F, 1.0F))).y;
        rows = {std::min(rows.x, y), std::max(rows.y, y)};
    }
}

// Grows `rows` by the drawn parts of `o` and of its active descendants; `o`'s parent is in line already.
void coveredRows(const kerb::engine::Object& o, const kerb::engine::CanvasFit& fit, glm::vec2& rows) {
    // An inactive object ends the walk for its whole subtree.
    if (!o.activeInHierarchy()) return;
    const auto* rt = o.get<kerb::engine::RectTransform>();
    if (rt) rt->sync();
    if (const auto* graphic = o.get<kerb::engine::Graphic>(); rt && graphic && graphic->enabled())
        addRows(o, *rt, fit, rows);
    for (const kerb::engine::Object* child : o.children())
        coveredRows(*child, fit, rows);
}

} // namespace

std::optional<CameraView> FitInto(const PixelRect& frame, const Rect& free, const WorldBox& keep) {
    const glm::vec2 size = keep.max - keep.min;
    if (frame.empty() || free.empty() || size.x <= 0 || size.y <= 0) return std::nullopt;
    // The tighter direction decides. A box of 10 by 20 units in 1000 by 1600 free pixels gets
    // min(100, 80) = 80 pixels per unit; a frame 1920 pixels high then has the half height 1920 /
    // 80 / 2 = 12.
    const float ppu = std::min(free.width / size.x, free.height / size.y);
    const glm::vec2 frameCentre{static_cast<float>(frame.x) + static_cast<float>(frame.width) * 0.5F,
                                static_cast<float>(frame.y) + static_cast<float>(frame.height) * 0.5F};
    // The camera moves against the offset between the two centres: free pixels centred 100 rows
    // below the frame's centre, at 80 pixels per unit, put the camera 1.25 units above the box's
    // centre, so the box appears lower.
    const glm::vec2 freeCentre{free.x + free.width * 0.5F, free.y + free.height * 0.5F};
    const glm::vec2 keepCentre = (keep.min + keep.max) * 0.5F;
    CameraView view;
    view.orthographicSize = static_cast<float>(frame.height) / ppu * 0.5F;
    view.viewWidth = static_cast<float>(frame.width) / ppu;
    // Screen rows run down, world y up.
    view.centre = {keepCentre.x - (freeCentre.x - frameCentre.x) / ppu,
                   keepCentre.y + (freeCentre.y - frameCentre.y) / ppu};
    return view;
}

void PuzzleCamera::start() {
    _camera = {};
    if (auto* camera = object().get<kerb::engine::Camera>()) _camera = camera->handle<kerb::engine::Camera>();
    Fit();
}

void PuzzleCamera::lateUpdate() {
    Fit();
}

void PuzzleCamera::Fit() {
    kerb::engine::Camera* camera = _camera.get();
    if (!camera) return;
    const auto [width, height] = camera->screenSize();
    if (width <= 0 || height <= 0) return;
    // Once the view has the frame's shape, the canvas's scale follows from the screen alone, whatever the
    // zoom: give it that shape before the bands are measured on the canvas.
    const PixelRect frame = camera->viewport().frame();
    if (frame.empty()) return;
    camera->viewWidth =
        camera->orthographicSize * 2 * static_cast<float>(frame.width) / static_cast<float>(frame.height);
    // Read again, because the width set above changes the viewport that the gap's scale comes
    // from.
    const kerb::engine::Viewport viewport = camera->viewport();
    kerb::engine::refitCanvases(world());
    const float gapPixels = gap * viewport.canvas(glm::vec2(1080.0F, 1920.0F)).scale;

    float top = static_cast<float>(frame.y);
    float bottom = static_cast<float>(frame.y + frame.height);
    for (const HudBand* band : world().findAll<HudBand>(true)) {
        const kerb::engine::Object& o = band->object();
        // A `whole` band counts even while inactive; the others must be active.
        if (o.destroyed() || (!band->whole && !o.activeInHierarchy())) continue;
        const auto* canvas = o.getInParent<kerb::engine::Canvas>();
        if (!canvas) continue;
        glm::vec2 rows{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
        syncFromRoot(o);
        if (!band->whole)
            coveredRows(o, canvas->fit(), rows);
        else if (const auto* rt = o.get<kerb::engine::RectTransform>())
            addRows(o, *rt, canvas->fit(), rows);
        // Still inverted, so this band added no rectangle.
        if (rows.x > rows.y) continue;
        // With y down, a top band reaches as far as its largest row and a bottom band starts at
        // its smallest. Of several bands at one edge, the one reaching furthest in decides.
        if (band->edge == HudBand::Edge::Top)
            top = std::max(top, rows.y);
        else
            bottom = std::min(bottom, rows.x);
    }
    const Rect free{static_cast<float>(frame.x) + gapPixels, top + gapPixels,
                    static_cast<float>(frame.width) - 2 * gapPixels, bottom - top - 2 * gapPixels};
    const std::optional<CameraView> view = FitInto(frame, free, keep);
    // Without a result the zoom and position of the last fit stay.
    if (!view) return;
    camera->orthographicSize = view->orthographicSize;
    camera->viewWidth = view->viewWidth;
    // The position is written only when it differs, and the camera's own depth is kept.
    const glm::vec3 at = transform().position();
    if (at.x != view->centre.x || at.y != view->centre.y)
        transform().setPosition(glm::vec3(view->centre, at.z));
}

} // namespace Game::Gameplay::Scripts
