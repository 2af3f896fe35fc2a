// 2D colliders: a shape on an object, placed by the object's world position,
// z rotation and lossy scale, on the object's layer and with its tag.
// Physics2D sees a collider at once while it is enabled and its object active.
//
// A trigger collider stops nothing; entering it is reported instead. Only a
// collider that raises triggers (a car's main collider) does the reporting:
// each fixed step it is swept from where it stood at the previous step, and
// every component of both objects hears onTriggerEnter for each collider it
// began to touch where at least one of the two is a trigger.
#pragma once

#include "engine/collision/shape2d.hpp"
#include "engine/core/component.hpp"

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::engine {

class Object;

class Collider2D : public Component {
  public:
    bool isTrigger = false;
    bool raisesTriggers = false;

    [[nodiscard]] glm::vec2 offset() const { return offset_; }
    void setOffset(glm::vec2 offset);
    // The shape in the object's local frame, offset included, before scale.
    [[nodiscard]] const Shape2D& shape() const { return shape_; }

    [[nodiscard]] int layer() const;
    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool compareTag(std::string_view tag) const;

    // The object whose colliders count as this one's own: the nearest of its
    // object and that object's parents that carries a Body2D, else its own
    // object. Casts and triggers pass over the colliders on it and below it,
    // so a car never meets its own place marker or touch area.
    [[nodiscard]] const Object& owner() const;
    // Whether this collider sits on `owner` or below it.
    [[nodiscard]] bool isOwnedBy(const Object& owner) const;

  protected:
    explicit Collider2D(glm::vec2 offset) : offset_(offset) {}
    // Subclasses call this whenever a measure of theirs changes.
    void rebuild();
    void adopt(Shape2D shape);

  private:
    friend class Physics2D;
    // The shape from the subclass's measures and the offset.
    [[nodiscard]] virtual Shape2D build() const = 0;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;

    glm::vec2 offset_;
    Shape2D shape_;
    float reach_ = 0;
};

class BoxCollider2D final : public Collider2D {
  public:
    explicit BoxCollider2D(glm::vec2 size = glm::vec2(1.0F), glm::vec2 offset = {}, float edgeRadius = 0);
    [[nodiscard]] glm::vec2 size() const { return size_; }
    void setSize(glm::vec2 size);
    // The box's edges are grown outwards by this much, its corners rounded.
    [[nodiscard]] float edgeRadius() const { return edgeRadius_; }
    void setEdgeRadius(float radius);

  private:
    [[nodiscard]] Shape2D build() const override;
    glm::vec2 size_;
    float edgeRadius_;
};

class CircleCollider2D final : public Collider2D {
  public:
    // The radius grows with the larger of the object's x and y scale.
    explicit CircleCollider2D(float radius = 0.5F, glm::vec2 offset = {});
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float radius);

  private:
    [[nodiscard]] Shape2D build() const override;
    float radius_;
};

// A convex outline; points that make it concave are covered by its hull.
class PolygonCollider2D final : public Collider2D {
  public:
    explicit PolygonCollider2D(std::vector<glm::vec2> points = {}, glm::vec2 offset = {});
    [[nodiscard]] const std::vector<glm::vec2>& points() const { return points_; }
    // Throws std::invalid_argument beyond Shape2D::kMaxPoints points.
    void setPoints(std::vector<glm::vec2> points);

  private:
    [[nodiscard]] Shape2D build() const override;
    std::vector<glm::vec2> points_;
};

} // namespace kerb::engine
