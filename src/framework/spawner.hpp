// A pool of one kind of object, made from a prefab. Items go back to the pool
// by being switched off, and the pool never destroys them: `Pop` hands out the
// newest switched-off item, or makes a new one.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefab.hpp"

#include <vector>

namespace TovanCore::ObjectPooling {

class Spawner : public kerb::engine::Component {
  public:
    void Init(kerb::engine::Prefab prefab) { prefab_ = std::move(prefab); }

    // A switched-on item; with a parent it is moved under it, to its position.
    // Nothing, with an error logged, when no prefab was given.
    kerb::engine::Object* Pop(kerb::engine::Object* parent = nullptr);
    kerb::engine::Object* Spawn(kerb::engine::Object* parent = nullptr) { return Pop(parent); }

    // Every item this spawner made, oldest first (destroyed ones read as empty).
    std::vector<kerb::engine::Handle<kerb::engine::Object>> spawnList;

  private:
    kerb::engine::Prefab prefab_;
};

} // namespace TovanCore::ObjectPooling
