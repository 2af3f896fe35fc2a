// The pooled objects of one kind, made from one prefab: the part that the
// pool of many kinds and the pool of a single kind share. An object is free
// while it is switched off itself; handing it out resets its tree (Poolable),
// puts it back as the prefab made it under the parent asked for, and switches
// it on. When none is free a new one is made, so the kind grows; objects are
// never destroyed by the pool, and those destroyed by others (a scene unload)
// are forgotten.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/prefab.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

namespace kerb::engine {

class Object;
class World;

class PoolKind {
  public:
    explicit PoolKind(Prefab prefab) : prefab_(std::move(prefab)) {}

    // A free object, or a new one; switched on either way.
    Object& take(World& world, Object* parent);

    [[nodiscard]] const Prefab& prefab() const { return prefab_; }
    // Objects made so far and still there, free or not.
    [[nodiscard]] std::size_t size();
    [[nodiscard]] std::size_t freeCount();

  private:
    struct Item {
        Handle<Object> object;
        // The local place it was made in, given back each time it is handed out.
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
    };
    void forgetDestroyed();

    Prefab prefab_;
    std::vector<Item> items_; // oldest first
};

} // namespace kerb::engine
