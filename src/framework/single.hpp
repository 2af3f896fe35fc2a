// How the display node hands its double arguments to the engine: in single
// precision, as vectors where the engine wants them.
#pragma once

#include <glm/glm.hpp>

namespace Vandrel::detail {

[[nodiscard]] inline float single(double v) {
    return static_cast<float>(v);
}
[[nodiscard]] inline glm::vec3 vec(double x, double y, double z) {
    return {single(x), single(y), single(z)};
}
// `v` with one axis (0 x, 1 y, 2 z) replaced.
[[nodiscard]] inline glm::vec3 replaced(glm::vec3 v, int axis, double value) {
    v[axis] = single(value);
    return v;
}

} // namespace Vandrel::detail
