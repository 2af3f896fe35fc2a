// Rotation drivers: Euler angles to an end, either the short way round or
// through the exact values (so 0 to 720 turns twice), and a blendable local
// turn by Euler angles, composed onto whatever rotation the target holds, that
// may turn past 360 degrees. Angles are in degrees; Euler angles turn about z
// first, then x, then y.
#pragma once

#include "engine/tween/value_driver.hpp"

namespace kerb::engine {

enum class RotateMode {
    Shortest, // each angle takes its short way (at most 180 degrees)
    Exact,    // the angles pass through every value between start and end
};

// The rotation of Euler angles in degrees.
[[nodiscard]] glm::quat quatFromEuler(glm::vec3 degrees);

class EulerDriver final : public ValueDriver<glm::vec3> {
  public:
    EulerDriver(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 to, RotateMode mode)
        : ValueDriver(std::move(get), std::move(set), std::nullopt, to), mode_(mode) {}
    void begin() override;

  private:
    RotateMode mode_;
};

class RotateByDriver final : public TweenDriver {
  public:
    RotateByDriver(Getter<glm::quat> get, Setter<glm::quat> set, glm::vec3 degrees)
        : get_(std::move(get)), set_(std::move(set)), amount_(degrees) {}
    void begin() override { applied_ = glm::vec3(0); }
    [[nodiscard]] double distance() const override { return glm::length(amount_); }
    void apply(float eased, float cycle) override;

  private:
    Getter<glm::quat> get_;
    Setter<glm::quat> set_;
    glm::vec3 amount_;
    glm::vec3 applied_{0};
};

} // namespace kerb::engine
