// The world's pool of objects by name: register a prefab under its name, then
// `get(name, parent)` hands out a free (switched off) object of that name,
// switched on under `parent`, or makes a new one when all are in use. Objects
// go back by being switched off. The pool only grows; its objects live where
// the world puts them (a scene unload takes them, and the pool forgets them)
// and keep their addresses. Reused objects come out as new: see Poolable.
#pragma once

#include "engine/core/world.hpp"
#include "engine/pool/pool_kind.hpp"

#include <map>
#include <string>
#include <string_view>

namespace kerb::engine {

class ObjectPool final : public System {
  public:
    explicit ObjectPool(World& world) : world_(world) {}

    // Pools objects of the prefab's name. A name registered again takes the new
    // prefab; objects made by the old one are left to their scene.
    void add(Prefab prefab);
    [[nodiscard]] bool has(std::string_view name) const { return kinds_.contains(name); }

    // Nothing, logged, for a name never registered.
    Object* get(std::string_view name, Object* parent = nullptr);

    // Objects of that name still there, in use or free; 0 for an unknown name.
    [[nodiscard]] std::size_t size(std::string_view name);
    [[nodiscard]] std::size_t freeCount(std::string_view name);

  private:
    PoolKind* kind(std::string_view name);

    World& world_;
    std::map<std::string, PoolKind, std::less<>> kinds_;
};

} // namespace kerb::engine
