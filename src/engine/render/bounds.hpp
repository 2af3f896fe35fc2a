// An axis-aligned box in world or local units: a centre and half its size.
// Sprite and mesh parts report their extent with it.
#pragma once

#include <glm/glm.hpp>

namespace kerb::engine {

struct Bounds {
    glm::vec3 center{0.0F};
    glm::vec3 extents{0.0F};

    [[nodiscard]] glm::vec3 size() const { return extents * 2.0F; }
    [[nodiscard]] glm::vec3 min() const { return center - extents; }
    [[nodiscard]] glm::vec3 max() const { return center + extents; }

    // The smallest axis-aligned box holding this one carried through `m`.
    [[nodiscard]] Bounds transformed(const glm::mat4& m) const {
        const glm::vec3 c(m * glm::vec4(center, 1.0F));
        glm::vec3 e(0.0F);
        for (int axis = 0; axis < 3; ++axis)
            e += glm::abs(glm::vec3(m[axis])) * extents[axis];
        return {c, e};
    }

    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// A flat rectangle of `size` placed so that `pivot` ((0, 0) bottom left, (1, 1)
// top right) sits at the origin.
[[nodiscard]] inline Bounds pivotedRect(glm::vec2 size, glm::vec2 pivot) {
    const glm::vec2 centre = (glm::vec2(0.5F) - pivot) * size;
    return {glm::vec3(centre, 0.0F), glm::vec3(glm::abs(size) * 0.5F, 0.0F)};
}

} // namespace kerb::engine
