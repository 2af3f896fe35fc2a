// Every object's own transform: local position, rotation and scale under a
// parent. World values are derived from the parent chain when asked for.
// Euler angles are in degrees, applied z first, then x, then y, and read back
// in [0, 360).
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kerb::engine {

class Object;

class Transform {
  public:
    explicit Transform(Object& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] Object& object() const { return *owner_; }
    [[nodiscard]] Transform* parent() const;

    glm::vec3 localPosition{0.0F};
    glm::quat localRotation{1.0F, 0.0F, 0.0F, 0.0F};
    glm::vec3 localScale{1.0F};

    [[nodiscard]] glm::vec3 localEulerAngles() const { return toEuler(localRotation); }
    void setLocalEulerAngles(glm::vec3 degrees) { localRotation = fromEuler(degrees); }

    [[nodiscard]] glm::mat4 localMatrix() const;
    [[nodiscard]] glm::mat4 localToWorld() const;
    [[nodiscard]] glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

    [[nodiscard]] glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    [[nodiscard]] glm::quat rotation() const;
    void setRotation(glm::quat world);
    [[nodiscard]] glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(glm::vec3 degrees) { setRotation(fromEuler(degrees)); }
    // The product of the scales up the chain (ignores skew).
    [[nodiscard]] glm::vec3 lossyScale() const;

    [[nodiscard]] glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    [[nodiscard]] glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    [[nodiscard]] glm::vec3 transformPoint(glm::vec3 local) const;
    [[nodiscard]] glm::vec3 inverseTransformPoint(glm::vec3 world) const;

    static glm::quat fromEuler(glm::vec3 degrees);
    static glm::vec3 toEuler(glm::quat q);

  private:
    Object* owner_;
};

} // namespace kerb::engine
