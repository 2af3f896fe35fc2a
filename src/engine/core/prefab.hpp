// A template of an object tree: something that can make a fresh copy of an
// object, with its children and components, under a given parent. Pools and
// scene builders make objects from prefabs; layouts loaded from data give them.
#pragma once

#include <functional>
#include <string>

namespace kerb::engine {

class Object;
class World;

struct Prefab {
    std::string name;
    std::function<Object&(World&, Object* parent)> make;

    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(make); }
    Object& instantiate(World& world, Object* parent = nullptr) const { return make(world, parent); }
};

} // namespace kerb::engine
