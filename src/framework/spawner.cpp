/*
 * Uses each item's own active flag as the pool's bookkeeping, so switching an item off is all it
 * takes to make it available again.
 */
#include "framework/spawner.hpp"

#include "engine/core/world.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace TovanCore::ObjectPooling {

using kerb::engine::Object;

Object* Spawner::Pop(Object* parent) {
    // The handle is tested first because destroyed items stay in the list as empty handles.
    const auto idle = std::find_if(spawnList.rbegin(), spawnList.rend(),
                                   [](const auto& item) { return item && !item->activeSelf(); });
    if (idle != spawnList.rend()) {
        Object& item = **idle;
        item.setActive(true);
        // Without a parent, a reused item keeps the one it had, while a new item goes under the
        // spawner.
        if (parent) {
            item.setParent(parent, true);
            item.transform().setPosition(parent->transform().position());
        }
        return &item;
    }
    if (!prefab_) {
        spdlog::error("spawner {} has no prefab", object().name());
        return nullptr;
    }
    Object& made = prefab_.instantiate(world(), parent ? parent : &object());
    made.setActive(true);
    spawnList.push_back(made.handle());
    return &made;
}

} // namespace TovanCore::ObjectPooling
