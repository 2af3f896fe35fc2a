// What the screens', events' and shop's layout-type registrations share: a type that reads no fields, and a
// run of numbered parts ("row1", "row2", ...) linked into a list.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_links.hpp"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Game::Gameplay::Scripts::Ui {

// Registers `name` as the component T alone, which reads no fields.
template <class T> void addPlainType(kerb::engine::LayoutRegistry& registry, std::string name) {
    registry.add(std::move(name),
                 [](kerb::engine::Object& o, const kerb::engine::LayoutFields&) { o.add<T>(); });
}

// Links the parts that "<prefix>1", "<prefix>2", ... name, up to the first number left out, into `into`: the
// objects themselves for a list of object handles, else the component T on each. The list is sized first,
// since each link keeps its slot's address until the layout is whole.
template <class T>
void linkNumberedParts(const kerb::engine::LayoutFields& fields, std::string_view prefix,
                       std::vector<kerb::engine::Handle<T>>& into) {
    const auto key = [prefix](std::size_t i) { return std::string(prefix) + std::to_string(i + 1); };
    std::size_t count = 0;
    while (fields.has(key(count)))
        ++count;
    into.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        if constexpr (std::is_same_v<T, kerb::engine::Object>)
            kerb::engine::linkPartObject(fields, key(i), into[i]);
        else
            kerb::engine::linkPart(fields, key(i), into[i]);
    }
}

} // namespace Game::Gameplay::Scripts::Ui
