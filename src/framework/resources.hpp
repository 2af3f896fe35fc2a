// Data assets of the run under names, as code loads "resources by path": the
// app (or a test) registers what a name stands for, and a load gives it back
// when it is of the asked type. Per run: the registry lives in the world.
#pragma once

#include "engine/core/world.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Vandrel::Resources {

namespace detail {
struct Entry {
    std::type_index type = typeid(void);
    std::shared_ptr<const void> value;
};
struct Registry {
    std::map<std::string, Entry, std::less<>> entries;
};
inline Registry* registry() {
    kerb::engine::World* world = kerb::engine::World::current();
    return world ? &world->statics<Registry>() : nullptr;
}
} // namespace detail

template <class T> void Register(std::string name, std::shared_ptr<const T> asset) {
    if (auto* r = detail::registry()) r->entries[std::move(name)] = {typeid(T), std::move(asset)};
}

// The asset under `name`; nothing when there is none or it is of another type.
template <class T> [[nodiscard]] std::shared_ptr<const T> Load(std::string_view name) {
    auto* r = detail::registry();
    if (!r) return nullptr;
    const auto it = r->entries.find(name);
    if (it == r->entries.end() || it->second.type != typeid(T)) return nullptr;
    return std::static_pointer_cast<const T>(it->second.value);
}

} // namespace Vandrel::Resources
