/*
 * Keeps numbered things as collider objects in a private world and turns the hits of shape casts
 * back into their numbers. The two maps mirror each other: objects_ finds the object to cast or
 * retire, byObject_ names what was hit, so add and remove must change both.
 */
#include "collision_scene.hpp"

#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

#include <stdexcept>
#include <string>

namespace levelmaker {

using kerb::engine::Physics2D;

namespace {

// A free shape has no object whose transform could scale it, so the scale goes into a copy of the
// points. The radius is set afterwards and is not scaled: a gap of 0.1 stays 0.1 at scale 0.5.
kerb::engine::Shape2D scaled(const Placed& shape, float radius) {
    std::vector<glm::vec2> points = *shape.outline;
    for (glm::vec2& p : points)
        p *= shape.scale;
    kerb::engine::Shape2D s = kerb::engine::Shape2D::polygon(points);
    s.radius = radius;
    return s;
}

} // namespace

CollisionScene::CollisionScene() : world_(std::make_unique<kerb::engine::World>(1)) {
    physics_ = &world_->addSystem<Physics2D>(*world_);
}

CollisionScene::~CollisionScene() = default;

void CollisionScene::add(int id, const Placed& shape) {
    if (id < 0 || id >= Bits::kCapacity)
        throw std::length_error("a level holds more than " + std::to_string(Bits::kCapacity) + " things");
    remove(id);
    kerb::engine::Object& o = world_->createObject("thing" + std::to_string(id));
    o.transform().localPosition = glm::vec3(shape.at, 0.0F);
    o.transform().setLocalEulerAngles({0.0F, 0.0F, shape.turn});
    o.transform().localScale = glm::vec3(shape.scale, shape.scale, 1.0F);
    o.add<kerb::engine::PolygonCollider2D>(*shape.outline);
    objects_[id] = &o;
    byObject_[&o] = id;
}

void CollisionScene::remove(int id) {
    const auto it = objects_.find(id);
    if (it == objects_.end()) return;
    // The object stays in the world but inactive; byObject_ goes first because `it` still supplies
    // its key.
    it->second->setActive(false);
    byObject_.erase(it->second);
    objects_.erase(it);
}

Bits CollisionScene::ids(const auto& hits) const {
    Bits out;
    for (const kerb::engine::RaycastHit2D& hit : hits)
        if (const auto it = byObject_.find(&hit.collider->object()); it != byObject_.end())
            out.set(it->second);
    return out;
}

Bits CollisionScene::cast(int id, glm::vec2 direction) const {
    const auto* collider = objects_.at(id)->get<kerb::engine::PolygonCollider2D>();
    return ids(physics_->shapeCast(*collider, direction));
}

Bits CollisionScene::cast(const Placed& shape, glm::vec2 direction, float distance) const {
    // Any negative distance means unlimited; zero is a real distance.
    const float reach = distance < 0 ? Physics2D::kUnlimited : distance;
    return ids(physics_->shapeCast(scaled(shape, 0), {shape.at, shape.turn}, direction, reach));
}

std::optional<float> CollisionScene::reach(const Placed& shape, glm::vec2 direction, float distance) const {
    const auto hits = physics_->shapeCast(scaled(shape, 0), {shape.at, shape.turn}, direction, distance);
    if (hits.empty()) return std::nullopt;
    return hits.front().distance;
}

Bits CollisionScene::touching(const Placed& shape, float gap) const {
    // With a distance of zero the direction has no effect: the radius alone widens the shape by
    // the gap.
    return ids(physics_->shapeCast(scaled(shape, gap), {shape.at, shape.turn}, {0.0F, 1.0F}, 0.0F));
}

} // namespace levelmaker
