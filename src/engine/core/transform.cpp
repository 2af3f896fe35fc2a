/*
 * Computes world values by walking the parent chain through the owning objects on each call.
 * Nothing is cached, so a change to a local field shows at the next read of any descendant. The
 * setters go the other way: they turn a world value into a local one under the present parent and
 * store only that.
 */
#include "engine/core/transform.hpp"

#include "engine/core/object.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace kerb::engine {

Transform* Transform::parent() const {
    Object* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0F), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorld() const {
    glm::mat4 m = localMatrix();
    for (Transform* p = parent(); p; p = p->parent())
        m = p->localMatrix() * m;
    return m;
}

glm::vec3 Transform::position() const {
    Transform* p = parent();
    return p ? glm::vec3(p->localToWorld() * glm::vec4(localPosition, 1.0F)) : localPosition;
}

void Transform::setPosition(glm::vec3 world) {
    Transform* p = parent();
    // Undoes the parents' scale as well as their turn and offset: under a parent at (10, 0, 0)
    // with scale 2, world (14, 0, 0) is stored as local (2, 0, 0). The matrix is inverted, so no
    // scale up the chain may be zero.
    localPosition = p ? glm::vec3(p->worldToLocal() * glm::vec4(world, 1.0F)) : world;
}

glm::quat Transform::rotation() const {
    glm::quat q = localRotation;
    for (Transform* p = parent(); p; p = p->parent())
        q = p->localRotation * q;
    return q;
}

void Transform::setRotation(glm::quat world) {
    Transform* p = parent();
    localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : world;
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale;
    for (Transform* p = parent(); p; p = p->parent())
        s *= p->localScale;
    return s;
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0F));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(worldToLocal() * glm::vec4(world, 1.0F));
}

glm::quat Transform::fromEuler(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float wrap360(float deg) {
    float d = std::fmod(deg, 360.0F);
    // fmod keeps the sign of its input, so -90 is still negative here and becomes 270.
    if (d < 0) d += 360.0F;
    // Values a hair below 360 read as 0, as they do on screen.
    if (d >= 359.9999F) d = 0;
    return d;
}
} // namespace

glm::vec3 Transform::toEuler(glm::quat q) {
    // Inverse of q = qy * qx * qz (rotation matrix R = Ry Rx Rz).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; R(1,2) = -sin(x)
    const float sx = std::clamp(-m[2][1], -1.0F, 1.0F);
    // Without the clamp above, rounding could hand asin a value past 1 and give NaN.
    float x = std::asin(sx);
    float y = 0;
    float z = 0;
    // Both arguments of each atan2 shrink with cos(x), so within about 0.8 degrees of a quarter
    // turn they are too small to split y from z.
    if (std::abs(sx) < 0.9999F) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold all of the turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {wrap360(glm::degrees(x)), wrap360(glm::degrees(y)), wrap360(glm::degrees(z))};
}

} // namespace kerb::engine
