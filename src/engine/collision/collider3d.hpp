// 3D colliders, for the 3D queries of Physics3D only: a box or a sphere on an
// object, placed by its world position, rotation and lossy scale, on its
// layer. Nothing is simulated. Physics3D sees a collider at once while it is
// enabled and its object active.
#pragma once

#include "engine/collision/narrow3d.hpp"
#include "engine/core/component.hpp"

#include <glm/vec3.hpp>

namespace kerb::engine {

class Collider3D : public Component {
  public:
    // The collider's centre in the object's local frame.
    [[nodiscard]] glm::vec3 center() const { return center_; }
    void setCenter(glm::vec3 center) { center_ = center; }
    [[nodiscard]] int layer() const;

  protected:
    explicit Collider3D(glm::vec3 center) : center_(center) {}

  private:
    friend class Physics3D;
    // The collider where it stands now, in world space.
    [[nodiscard]] virtual collision::Solid3D solid() const = 0;

    void awake() override;
    void onDestroy() override;

    glm::vec3 center_;
};

class BoxCollider3D final : public Collider3D {
  public:
    explicit BoxCollider3D(glm::vec3 size = glm::vec3(1.0F), glm::vec3 center = {})
        : Collider3D(center), size_(size) {}
    [[nodiscard]] glm::vec3 size() const { return size_; }
    void setSize(glm::vec3 size) { size_ = size; }

  private:
    [[nodiscard]] collision::Solid3D solid() const override;
    glm::vec3 size_;
};

class SphereCollider3D final : public Collider3D {
  public:
    // The radius grows with the largest of the object's scales.
    explicit SphereCollider3D(float radius = 0.5F, glm::vec3 center = {})
        : Collider3D(center), radius_(radius) {}
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float radius) { radius_ = radius; }

  private:
    [[nodiscard]] collision::Solid3D solid() const override;
    float radius_;
};

} // namespace kerb::engine
