// Inside the collision module: an object's world position, rotation and
// lossy scale, composed up the parent chain as Transform composes them but
// without building matrices, since a query poses every collider it considers.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace kerb::engine {

class Object;

namespace collision {

struct WorldPose {
    glm::vec3 position{0.0F};
    glm::quat rotation{1.0F, 0.0F, 0.0F, 0.0F};
    glm::vec3 scale{1.0F};
};

[[nodiscard]] WorldPose worldPose(const Object& object);

} // namespace collision
} // namespace kerb::engine
