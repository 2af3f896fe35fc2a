/*
 * Keeps each collider's shape in step with its measures and reports its life to the world's
 * Physics2D, if there is one. A setter stores its measure and has the subclass's build() make a
 * new shape, which adopt() stores together with its reach.
 */
#include "engine/collision/collider2d.hpp"

#include "engine/collision/bodies.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

namespace kerb::engine {

void Collider2D::setOffset(glm::vec2 offset) {
    offset_ = offset;
    rebuild();
}

void Collider2D::rebuild() {
    adopt(build());
}

void Collider2D::adopt(Shape2D shape) {
    shape_ = std::move(shape);
    reach_ = shape_.reach();
}

int Collider2D::layer() const {
    return object().layer();
}
const std::string& Collider2D::tag() const {
    return object().tag();
}
bool Collider2D::compareTag(std::string_view tag) const {
    return object().compareTag(tag);
}

// Climbs the parents afresh at each call, so moving the object or adding a Body2D above it takes
// effect without a rebuild.
const Object& Collider2D::owner() const {
    for (const Object* o = &object(); o; o = o->parent())
        if (o->get<Body2D>()) return *o;
    return object();
}

bool Collider2D::isOwnedBy(const Object& owner) const {
    return &object() == &owner || object().isDescendantOf(owner);
}

void Collider2D::awake() {
    if (auto* physics = world().findSystem<Physics2D>()) physics->enroll(*this);
}

void Collider2D::onDisable() {
    if (auto* physics = world().findSystem<Physics2D>()) physics->forget(*this);
}

void Collider2D::onDestroy() {
    if (auto* physics = world().findSystem<Physics2D>()) physics->withdraw(*this);
}

BoxCollider2D::BoxCollider2D(glm::vec2 size, glm::vec2 offset, float edgeRadius)
    : Collider2D(offset), size_(size), edgeRadius_(edgeRadius) {
    // Called here and not in the base constructor, where build() is still pure virtual and the
    // size and edge radius are not yet set.
    rebuild();
}

void BoxCollider2D::setSize(glm::vec2 size) {
    size_ = size;
    rebuild();
}

void BoxCollider2D::setEdgeRadius(float radius) {
    edgeRadius_ = radius;
    rebuild();
}

Shape2D BoxCollider2D::build() const {
    return Shape2D::box(size_, offset(), edgeRadius_);
}

CircleCollider2D::CircleCollider2D(float radius, glm::vec2 offset) : Collider2D(offset), radius_(radius) {
    rebuild();
}

void CircleCollider2D::setRadius(float radius) {
    radius_ = radius;
    rebuild();
}

Shape2D CircleCollider2D::build() const {
    return Shape2D::circle(radius_, offset());
}

PolygonCollider2D::PolygonCollider2D(std::vector<glm::vec2> points, glm::vec2 offset) : Collider2D(offset) {
    setPoints(std::move(points));
}

// Builds from the argument instead of calling rebuild(), since build() reads points_ and the old
// outline would have to be overwritten before the new one was known to be accepted.
void PolygonCollider2D::setPoints(std::vector<glm::vec2> points) {
    Shape2D shape = Shape2D::polygon(points, offset()); // throws before anything changes
    points_ = std::move(points);
    adopt(std::move(shape));
}

Shape2D PolygonCollider2D::build() const {
    return Shape2D::polygon(points_, offset());
}

} // namespace kerb::engine
