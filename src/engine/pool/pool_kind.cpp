/*
 * Hands out the oldest free object after resetting it, or instantiates one and records its local
 * place for later reuse.
 */
#include "engine/pool/pool_kind.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/pool/poolable.hpp"

#include <algorithm>

namespace kerb::engine {

namespace {

// The object's own switch decides: one left on under a switched-off parent is still in use.
bool isFree(const Object& o) {
    return !o.destroyed() && !o.activeSelf();
}

void resetTree(Object& o) {
    for (const auto& c : o.components())
        if (auto* p = dynamic_cast<Poolable*>(c.get()); p && !c->destroyed()) p->onTakenFromPool();
    for (Object* child : o.children())
        resetTree(*child);
}

} // namespace

void PoolKind::forgetDestroyed() {
    std::erase_if(items_, [](const Item& i) { return !i.object || i.object->destroyed(); });
}

std::size_t PoolKind::size() {
    forgetDestroyed();
    return items_.size();
}

std::size_t PoolKind::freeCount() {
    forgetDestroyed();
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](const Item& i) { return isFree(*i.object); }));
}

Object& PoolKind::take(World& world, Object* parent) {
    // Must precede the search, which dereferences every handle.
    forgetDestroyed();
    const auto free =
        std::find_if(items_.begin(), items_.end(), [](const Item& i) { return isFree(*i.object); });
    if (free != items_.end()) {
        Object& o = *free->object;
        resetTree(o);
        o.setParent(parent, false);
        Transform& t = o.transform();
        // Written after the parent is set, because these values are relative to it; switching on
        // comes last, once reset and placement are done.
        t.localPosition = free->position;
        t.localRotation = free->rotation;
        t.localScale = free->scale;
        o.setActive(true);
        return o;
    }
    Object& made = prefab_.instantiate(world, parent);
    const Transform& t = made.transform();
    // The place is recorded before switching on, so nothing a component does then can alter what
    // later reuse restores.
    items_.push_back({made.handle(), t.localPosition, t.localRotation, t.localScale});
    made.setActive(true);
    return made;
}

} // namespace kerb::engine
