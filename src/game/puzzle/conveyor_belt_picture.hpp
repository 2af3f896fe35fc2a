// The pictures of a conveyor belt. One scrolling picture of a conveyor belt (RepeatingBelt). Two of them side
// by side scroll along x without end: the picture moves at the belt's speed and jumps back by two widths once
// it has gone one width past its place. The motion is the picture's own offset, moved each frame from its
// body's velocity (bodies hold motion values; nothing else moves them).
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <string>

namespace kerb::engine {
class BoxCollider2D;
class Body2D;
} // namespace kerb::engine

namespace Game::Gameplay::Scripts {

class RepeatingBelt : public kerb::engine::Component {
  public:
    // Gives the picture's width.
    kerb::engine::Handle<kerb::engine::BoxCollider2D> _collider;
    // Holds the scrolling velocity.
    kerb::engine::Handle<kerb::engine::Body2D> _body;
    float beltWidth = 0;
    // Base scrolling speed along x, in units per second.
    float _scrollSpeed = 1;
    // The level's speed factor of the belt.
    float speedFactor = 1;

    void StopBelt();
    void ContinueBelt();
    void SetSpeedFactor(float factor) { speedFactor = factor; }
    [[nodiscard]] float Velocity() const;

    void awake() override;
    void start() override;
    void update() override;
};

// Gives the sprite renderer on its object one of the belt's pieces from the element art: "segment" (the
// belt's surface, which repeats), "end" or "roller".
class BeltPiece : public kerb::engine::Component {
  public:
    std::string piece;

    void awake() override;
};

} // namespace Game::Gameplay::Scripts
