// A pool of a single kind of object, held by whoever uses it (a spawner of
// flying tickets): `get(parent)` hands out the component T on the root of a
// free object, switched on, or of a new one. The rules are the world pool's
// (object_pool.hpp): objects go back by being switched off, the pool grows,
// and reused objects come out as new through Poolable.
#pragma once

#include "engine/core/object.hpp"
#include "engine/pool/pool_kind.hpp"

#include <spdlog/spdlog.h>

namespace kerb::engine {

template <class T> class SinglePool {
  public:
    SinglePool(World& world, Prefab prefab) : world_(&world), kind_(std::move(prefab)) {}

    // Nothing, logged, when the prefab's root has no T (the object stays out, switched off).
    T* get(Object* parent = nullptr) {
        Object& o = kind_.take(*world_, parent);
        if (T* t = o.get<T>()) return t;
        spdlog::error("pool of \"{}\": the object has no component of the pooled kind", kind_.prefab().name);
        o.setActive(false);
        return nullptr;
    }

    [[nodiscard]] std::size_t size() { return kind_.size(); }
    [[nodiscard]] std::size_t freeCount() { return kind_.freeCount(); }

  private:
    World* world_;
    PoolKind kind_;
};

} // namespace kerb::engine
