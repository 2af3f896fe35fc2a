// The play camera's fit: the puzzle (the road ring with the lot inside it, the spaces, the queue and its
// sign) is shown whole and as large as it fits between the interface's bands, the parts of the screen that
// stand at its top (the level label and coins, the rows of event and offer buttons) and at its bottom (the
// boosters, lifted over the banner when one shows), so that nothing of the interface ever lies over it.
// The fit runs every frame: a band that grows (a banner shown, a button added to a row) moves the puzzle.
// The interface keeps its size, since the canvas is scaled from the frame and not from the zoom.
// Beside it, PreInit: an empty marker component of the scene.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/draw/geometry.hpp"

#include <glm/glm.hpp>
#include <optional>

namespace kerb::engine {
class Camera;
}

namespace Game::Gameplay::Scripts {

// A part of the play screen's interface that stands at one edge of the screen. What it shows (its own
// rectangle and those of its active parts that draw something) is kept off the puzzle.
class HudBand : public kerb::engine::Component {
  public:
    enum class Edge { Top, Bottom };
    Edge edge = Edge::Top;
    // Its rectangle counts, and only that, shown or hidden, whatever shows in it: the puzzle stays where it
    // is while buttons come and go or hop in the rows, and while the first level's lesson hides the
    // boosters (with the banner below them).
    bool whole = false;
};

// A world rectangle.
struct WorldBox {
    glm::vec2 min{0.0F};
    glm::vec2 max{0.0F};
};

// The camera's view: the half height and width it keeps whole, and where it looks.
struct CameraView {
    float orthographicSize = 0;
    float viewWidth = 0;
    glm::vec2 centre{0.0F};
};

// The view that shows `keep` as large as it fits in the pixels `free` of a screen whose frame (the part
// drawn) is `frame`, centred in them; the view has the frame's shape. Nothing when either is empty.
[[nodiscard]] std::optional<CameraView> FitInto(const kerb::engine::draw::PixelRect& frame,
                                                const kerb::engine::draw::Rect& free, const WorldBox& keep);

class PuzzleCamera : public kerb::engine::Component {
  public:
    // What is kept in view, in world units.
    WorldBox keep{{-6.7F, -8.95F}, {6.7F, 10.05F}};
    // Canvas pixels kept between the puzzle and a band or the frame's sides.
    float gap = 8;

    kerb::engine::Handle<kerb::engine::Camera> _camera;

    void start() override;
    void lateUpdate() override;
    // Fits the camera to the screen and the bands as they stand now.
    void Fit();
};

class PreInit : public kerb::engine::Component {};

} // namespace Game::Gameplay::Scripts
