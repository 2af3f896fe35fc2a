// The 3D queries of a world, against its 3D colliders: overlaps of a sphere
// or an unrotated box, a ray, and a sphere or an unrotated box swept along a
// line, each through a layer mask. They see moved and switched colliders at
// once and pass over disabled ones and those on inactive objects. As in 2D, a
// probe that starts touching a collider meets it at distance 0.
#pragma once

#include "engine/collision/collider3d.hpp"
#include "engine/collision/layers.hpp"
#include "engine/collision/registry.hpp"
#include "engine/core/world.hpp"

#include <limits>
#include <optional>
#include <vector>

namespace kerb::engine {

struct RaycastHit3D {
    Collider3D* collider = nullptr; // valid for the frame: destruction waits for its end
    float distance = 0;

    explicit operator bool() const { return collider != nullptr; }
};

class Physics3D final : public System {
  public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    explicit Physics3D(World& world);

    // In creation order.
    std::vector<Collider3D*> overlapSphere(glm::vec3 centre, float radius, LayerMask mask = kAllLayers);
    std::vector<Collider3D*> overlapBox(glm::vec3 centre, glm::vec3 halfExtents, LayerMask mask = kAllLayers);

    // The nearest hit; equal distances go to the older collider.
    std::optional<RaycastHit3D> raycast(glm::vec3 origin, glm::vec3 direction, float distance = kUnlimited,
                                        LayerMask mask = kAllLayers);
    std::optional<RaycastHit3D> sphereCast(glm::vec3 origin, float radius, glm::vec3 direction,
                                           float distance = kUnlimited, LayerMask mask = kAllLayers);
    std::optional<RaycastHit3D> boxCast(glm::vec3 centre, glm::vec3 halfExtents, glm::vec3 direction,
                                        float distance = kUnlimited, LayerMask mask = kAllLayers);

  private:
    friend class Collider3D;
    std::vector<Collider3D*> overlap(const collision::Probe3D& probe, LayerMask mask) const;
    std::optional<RaycastHit3D> cast(const collision::Probe3D& probe, glm::vec3 direction, float distance,
                                     LayerMask mask) const;

    collision::Registry<Collider3D> registry_;
};

} // namespace kerb::engine
