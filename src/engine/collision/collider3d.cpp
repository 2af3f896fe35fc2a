/*
 * Places box and sphere colliders in the world for Physics3D, whose registry they enter on waking
 * and leave on destruction. Each solid() call works the shape out again from the object's world
 * pose, so nothing placed is stored here.
 */
#include "engine/collision/collider3d.hpp"

#include "engine/collision/physics3d.hpp"
#include "engine/collision/world_pose.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

namespace kerb::engine {

namespace {

// The centre is scaled, then rotated, then moved; half and radius start at zero for the caller to
// fill in.
collision::Solid3D placed(const collision::WorldPose& p, glm::vec3 center) {
    return {p.position + p.rotation * (p.scale * center), glm::mat3_cast(p.rotation), {}, 0};
}

} // namespace

int Collider3D::layer() const {
    return object().layer();
}

void Collider3D::awake() {
    if (auto* physics = world().findSystem<Physics3D>()) physics->registry_.add(*this);
}

void Collider3D::onDestroy() {
    if (auto* physics = world().findSystem<Physics3D>()) physics->registry_.remove(*this);
}

collision::Solid3D BoxCollider3D::solid() const {
    const collision::WorldPose p = collision::worldPose(object());
    collision::Solid3D s = placed(p, center());
    // The absolute value keeps the half extents from going negative under a mirroring scale: size
    // 2 at scale -3 gives 3.
    s.half = glm::abs(size_ * p.scale) * 0.5F;
    return s;
}

collision::Solid3D SphereCollider3D::solid() const {
    const collision::WorldPose p = collision::worldPose(object());
    collision::Solid3D s = placed(p, center());
    const glm::vec3 scale = glm::abs(p.scale);
    s.radius = std::abs(radius_) * std::max({scale.x, scale.y, scale.z});
    return s;
}

} // namespace kerb::engine
