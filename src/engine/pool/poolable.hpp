// The hook a component implements to come out of a pool as new. A pooled
// object keeps whatever its components held when it was switched off, so a
// component that counts, remembers or moves sets itself back here; the pool
// calls it on every component of the object's tree, switched off or not,
// before the object is switched on again.
#pragma once

namespace kerb::engine {

class Poolable {
  public:
    Poolable() = default;
    Poolable(const Poolable&) = delete;
    Poolable& operator=(const Poolable&) = delete;
    virtual ~Poolable() = default;

    virtual void onTakenFromPool() = 0;
};

} // namespace kerb::engine
