// A world with 2D collision and helpers to place colliders and read results by name.
#pragma once

#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerb::engine::testing {

struct Collision2D : ::testing::Test {
    World world{7};
    Physics2D& physics = world.addSystem<Physics2D>(world);

    Object& place(const std::string& name, glm::vec2 at, float angle = 0, Object* parent = nullptr) {
        Object& o = world.createObject(name, parent);
        o.transform().localPosition = glm::vec3(at, 0.0F);
        o.transform().setLocalEulerAngles({0, 0, angle});
        return o;
    }
    BoxCollider2D& box(const std::string& name, glm::vec2 at, glm::vec2 size, float angle = 0) {
        return place(name, at, angle).add<BoxCollider2D>(size);
    }
    CircleCollider2D& circle(const std::string& name, glm::vec2 at, float radius) {
        return place(name, at).add<CircleCollider2D>(radius);
    }
};

using Names = std::vector<std::string>;

inline const Object& objectOf(const RaycastHit2D& hit) {
    return hit.collider->object();
}
inline const Object& objectOf(const Component* c) {
    return c->object();
}

// The names of the objects that query results name, in order.
template <class Results> Names names(const Results& results) {
    Names out;
    for (const auto& r : results)
        out.push_back(objectOf(r).name());
    return out;
}

// Contact is decided within a thousandth of a unit; distances agree to that.
inline constexpr float kNear = 2e-3F;

} // namespace kerb::engine::testing
