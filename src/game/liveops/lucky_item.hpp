// The lucky item: when a cone that carries one breaks, the item appears over the cone on the play screen,
// waits there for a moment and then flies to the rescue event's button, which gives a little hop when it
// lands. Everything runs on real time, so it also plays while the game stands still, and it flies also
// when the button is hidden. The flying item is pooled ("LuckyItem") and goes back to the pool on landing.
#pragma once

#include "engine/core/handle.hpp"
#include "framework/node.hpp"

#include <glm/vec3.hpp>

namespace kerb::engine {
class Canvas;
class FeedbackPlayer;
class Object;
} // namespace kerb::engine

namespace Game::LiveOps {

class ButtonOpenPopupRescueLiveOps;

class LuckyItem : public Vandrel::Node {
  public:
    // Seconds the item waits at the cone, then flies to the button.
    static constexpr double WaitSeconds = 1.5;
    static constexpr double FlySeconds = 0.8;

    // Switches the item on, then plays the feedback on its object (a sparkle and a pop).
    void Activate() override;
};

// The flight: `item` (already under `parent`, the rescue manager's object) is put where the play camera
// shows `conePosition` on `canvas`, switched on, and sent to `button` (the first rescue button under the
// canvas, found also when hidden). Without a canvas the item starts at the parent's origin; without a
// button it only waits and goes.
void LaunchLuckyItem(LuckyItem& item, kerb::engine::Object& parent, kerb::engine::Canvas* canvas,
                     ButtonOpenPopupRescueLiveOps* button, glm::vec3 conePosition);

} // namespace Game::LiveOps
