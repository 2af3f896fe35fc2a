#include "engine/tween/rotation.hpp"

#include <cmath>

namespace kerb::engine {
namespace {

// The same turn as `degrees`, in (-180, 180].
float shortTurn(float degrees) {
    float d = std::fmod(degrees, 360.0F);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

} // namespace

glm::quat quatFromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

void EulerDriver::begin() {
    ValueDriver::begin();
    if (mode_ != RotateMode::Shortest) return;
    const glm::vec3 turn = end() - start();
    setEnd(start() + glm::vec3(shortTurn(turn.x), shortTurn(turn.y), shortTurn(turn.z)));
}

void RotateByDriver::apply(float eased, float cycle) {
    // Only this tween's step since its last update is composed on, so other
    // rotations running at the same time keep theirs.
    const glm::vec3 offset = amount_ * (eased + cycle);
    const glm::quat step = quatFromEuler(offset - applied_);
    applied_ = offset;
    set_(glm::normalize(get_() * step));
}

} // namespace kerb::engine
