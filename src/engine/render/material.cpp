/*
 * Keeps a material's properties in three name-keyed maps, read and written through two shared
 * templates, and lets a slot switch from a shared material to its own on first demand.
 */
#include "engine/render/material.hpp"

namespace kerb::engine {

namespace {

// Returns a copy, so a caller never holds a reference into the map, and a missing name adds no
// entry.
template <class Map, class Value> Value lookup(const Map& map, std::string_view property, Value fallback) {
    auto it = map.find(property);
    return it == map.end() ? fallback : it->second;
}

template <class Map, class Value> void store(Map& map, std::string_view property, Value value) {
    // Searching by view first means a key string is built only when the property is new.
    if (auto it = map.find(property); it != map.end()) {
        it->second = std::move(value);
        return;
    }
    map.emplace(std::string(property), std::move(value));
}

} // namespace

Material::Material(std::string name) : name_(std::move(name)) {
    setColor(Color{});
}

Color Material::getColor(std::string_view property) const {
    return lookup(colors_, property, Color{0, 0, 0, 0});
}
void Material::setColor(std::string_view property, Color c) {
    store(colors_, property, c);
}
float Material::getFloat(std::string_view property) const {
    return lookup(floats_, property, 0.0F);
}
void Material::setFloat(std::string_view property, float value) {
    store(floats_, property, value);
}
std::string Material::getTexture(std::string_view property) const {
    return lookup(textures_, property, std::string());
}
void Material::setTexture(std::string_view property, std::string art) {
    store(textures_, property, std::move(art));
}

Material& MaterialSlot::material() {
    if (!owned_) {
        // Other holders of the old pointer keep the old object; later calls skip this copy because
        // owned_ is then set.
        shared_ = std::make_shared<Material>(shared_ ? *shared_ : Material());
        owned_ = true;
    }
    return *shared_;
}

void MaterialSlot::setMaterial(Material material) {
    shared_ = std::make_shared<Material>(std::move(material));
    owned_ = true;
}

void MaterialSlot::setSharedMaterial(std::shared_ptr<Material> material) {
    shared_ = std::move(material);
    // Clearing the flag makes the next material() call copy this one instead of changing it in
    // place.
    owned_ = false;
}

} // namespace kerb::engine
