/*
 * Keeps a fixed table of layer names and turns names into mask bits by a linear search. An empty
 * string marks a slot without a name, so it is never looked up and several slots may share it.
 */
#include "engine/collision/layers.hpp"

#include <spdlog/spdlog.h>
#include <stdexcept>

namespace kerb::engine {

Layers::Layers() {
    names_[0] = "Default";
}

void Layers::setName(int index, std::string name) {
    if (index < 0 || index >= kLayerCount) throw std::out_of_range("layer index out of range");
    if (index == 0) throw std::invalid_argument("layer 0 is \"Default\"");
    if (!name.empty()) {
        // Giving a layer the name it already has is allowed; only a match at another index is
        // refused.
        const int other = this->index(name);
        if (other >= 0 && other != index) throw std::invalid_argument("layer name already taken: " + name);
    }
    names_[static_cast<std::size_t>(index)] = std::move(name);
}

int Layers::index(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::name(int index) const {
    // A lasting empty string lets a bad index return a reference too.
    static const std::string none;
    return index >= 0 && index < kLayerCount ? names_[static_cast<std::size_t>(index)] : none;
}

LayerMask Layers::bit(std::string_view name) const {
    const int i = index(name);
    if (i < 0) {
        spdlog::warn("unknown collision layer: {}", name);
        return 0;
    }
    // Shifting an unsigned one keeps layer 31 valid; layer 3 gives 8.
    return LayerMask{1} << static_cast<unsigned>(i);
}

} // namespace kerb::engine
