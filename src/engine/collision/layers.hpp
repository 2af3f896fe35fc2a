// Collision layers: 32 of them, each an index an object carries, with an
// optional name. A query takes a mask of the layers it sees; masks are made
// from names, so scene data and code can speak of "Boundary" or "Car".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kerb::engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
inline constexpr int kLayerCount = 32;

[[nodiscard]] constexpr bool layerInMask(int layer, LayerMask mask) {
    return layer >= 0 && layer < kLayerCount && ((mask >> static_cast<unsigned>(layer)) & 1U) != 0;
}

class Layers {
  public:
    Layers();

    // Names layer `index` (0 to 31); an empty name clears it. Layer 0 is
    // "Default" for good. Throws on an index out of range, on renaming
    // layer 0, or on a name another layer already has.
    void setName(int index, std::string name);
    // The index of a named layer, or -1.
    [[nodiscard]] int index(std::string_view name) const;
    // The name of a layer; empty when it has none or is out of range.
    [[nodiscard]] const std::string& name(int index) const;

    // The mask of the named layers. An unknown name adds nothing and is logged.
    template <class... Names> [[nodiscard]] LayerMask mask(const Names&... names) const {
        return (LayerMask{0} | ... | bit(std::string_view(names)));
    }

  private:
    [[nodiscard]] LayerMask bit(std::string_view name) const;
    std::array<std::string, kLayerCount> names_;
};

} // namespace kerb::engine
