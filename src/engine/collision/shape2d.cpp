/*
 * Builds the point-and-radius form of each 2D shape, with the offset already added to the points,
 * and measures how far it extends.
 */
#include "engine/collision/shape2d.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>

namespace kerb::engine {

Shape2D Shape2D::box(glm::vec2 size, glm::vec2 offset, float edgeRadius) {
    const glm::vec2 h = glm::abs(size) * 0.5F;
    return {{offset + glm::vec2(-h.x, -h.y), offset + glm::vec2(h.x, -h.y), offset + glm::vec2(h.x, h.y),
             offset + glm::vec2(-h.x, h.y)},
            std::max(edgeRadius, 0.0F)};
}

Shape2D Shape2D::circle(float radius, glm::vec2 offset) {
    return {{offset}, std::abs(radius)};
}

Shape2D Shape2D::polygon(std::span<const glm::vec2> points, glm::vec2 offset) {
    if (points.size() > kMaxPoints) throw std::invalid_argument("a collision polygon has at most 255 points");
    Shape2D s;
    s.points.reserve(points.size());
    for (glm::vec2 p : points)
        s.points.push_back(p + offset);
    return s;
}

float Shape2D::reach() const {
    // A 6 by 8 box with edge radius 1 has corners 5 from its centre, so with no offset its reach
    // is 6.
    float r = 0;
    for (glm::vec2 p : points)
        r = std::max(r, glm::length(p));
    return r + radius;
}

} // namespace kerb::engine
