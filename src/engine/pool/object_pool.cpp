/*
 * Maps names to kinds and passes each request to the matching PoolKind, which does the reuse and
 * counting.
 */
#include "engine/pool/object_pool.hpp"

#include <spdlog/spdlog.h>

namespace kerb::engine {

void ObjectPool::add(Prefab prefab) {
    // The name is copied out before the prefab is moved from. Registering it again replaces the
    // whole kind, including its list of objects.
    std::string name = prefab.name;
    kinds_.insert_or_assign(std::move(name), PoolKind(std::move(prefab)));
}

PoolKind* ObjectPool::kind(std::string_view name) {
    const auto it = kinds_.find(name);
    return it == kinds_.end() ? nullptr : &it->second;
}

Object* ObjectPool::get(std::string_view name, Object* parent) {
    PoolKind* k = kind(name);
    if (k == nullptr) {
        spdlog::error("object pool: nothing is pooled under the name \"{}\"", name);
        return nullptr;
    }
    return &k->take(world_, parent);
}

std::size_t ObjectPool::size(std::string_view name) {
    // Not const, since counting first drops destroyed objects.
    PoolKind* k = kind(name);
    return k ? k->size() : 0;
}

std::size_t ObjectPool::freeCount(std::string_view name) {
    PoolKind* k = kind(name);
    return k ? k->freeCount() : 0;
}

} // namespace kerb::engine
