// The coin flight of a grant, shared by the shop's buttons and the offers' pop-ups: `count` pooled
// "CoinIcon" objects pop in around a start point, fly to a target after a short delay, and each makes its
// target pulse on arrival; after the last one and a final wait the caller's end step runs. All of it on real
// time, so it plays while the game is paused. The measures are in the product table's "coinFlight".
#pragma once

#include "engine/core/object.hpp"
#include "engine/routine/routine.hpp"
#include "engine/tween/tween_ref.hpp"

#include <functional>
#include <glm/vec3.hpp>

namespace Fennick2D::Scripts {

struct CoinFlight {
    // The object the icons are attached to while they fly (the pop-up, or the shop).
    kerb::engine::Object* parent = nullptr;
    // World positions; the target is read once at the start.
    glm::vec3 from{0};
    glm::vec3 to{0};
    int count = 1;
    std::function<void()> onArrive;
    std::function<void()> onEnd;
};

// Scales `object` to `scale` over `seconds` of real time; the tween dies with the object.
kerb::engine::TweenRef ScaleOnRealTime(kerb::engine::Object& object, float scale, float seconds);

// The timed routine of one flight; run it on the owner that it should die with.
[[nodiscard]] kerb::engine::Routine FlyCoins(CoinFlight flight);

} // namespace Fennick2D::Scripts
