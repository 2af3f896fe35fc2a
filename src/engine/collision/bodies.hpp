// Bodies as plain state. No dynamics world runs: a body holds the motion
// values that display nodes read and write (velocity, spin, forces and the
// flags that go with them), and nothing integrates them. A Body2D also marks
// its object as the owner of the colliders on it and below it.
#pragma once

#include "engine/core/component.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace kerb::engine {

enum class BodyType2D { Dynamic, Kinematic, Static };

class Body2D final : public Component {
  public:
    glm::vec2 velocity{0.0F};
    float angularVelocity = 0; // degrees per second
    BodyType2D bodyType = BodyType2D::Dynamic;
    float gravityScale = 1;
    bool simulated = true;
};

class Body3D final : public Component {
  public:
    glm::vec3 velocity{0.0F};
    glm::vec3 angularVelocity{0.0F}; // radians per second
    bool isKinematic = false;
    bool useGravity = true;

    void addForce(glm::vec3 force) { force_ += force; }
    void addTorque(glm::vec3 torque) { torque_ += torque; }
    // A push away from `centre` on the body's position: full `power` at the
    // centre, falling linearly to nothing at `radius`; with a radius of 0 the
    // full power reaches any distance.
    void addExplosionForce(float power, glm::vec3 centre, float radius);

    // Everything added so far.
    [[nodiscard]] glm::vec3 force() const { return force_; }
    [[nodiscard]] glm::vec3 torque() const { return torque_; }

  private:
    glm::vec3 force_{0.0F};
    glm::vec3 torque_{0.0F};
};

} // namespace kerb::engine
