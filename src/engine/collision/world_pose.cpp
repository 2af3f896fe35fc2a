/*
 * Composes an object's world pose by starting from its local values and applying each ancestor's
 * in turn, from parent to root.
 */
#include "engine/collision/world_pose.hpp"

#include "engine/core/object.hpp"

namespace kerb::engine::collision {

WorldPose worldPose(const Object& object) {
    const Transform& own = object.transform();
    WorldPose p{own.localPosition, own.localRotation, own.localScale};
    for (const Object* up = object.parent(); up; up = up->parent()) {
        const Transform& t = up->transform();
        // The parent's matrix is translate * rotate * scale.
        p.position = t.localPosition + t.localRotation * (t.localScale * p.position);
        p.rotation = t.localRotation * p.rotation;
        // Multiplied axis by axis, so shear from a turned child under an uneven scale is dropped.
        p.scale *= t.localScale;
    }
    return p;
}

} // namespace kerb::engine::collision
