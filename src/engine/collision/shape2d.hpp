// The one kind of 2D shape collision knows: the convex hull of a few points,
// grown by a radius. A box is four corners, a rounded box the same with its
// edge radius, a circle one point with a radius, a polygon its points (taken
// as their hull). Shapes are values in a local frame; a pose places them.
#pragma once

#include <glm/vec2.hpp>
#include <span>
#include <vector>

namespace kerb::engine {

// Where a shape stands: a position and a turn in degrees, anticlockwise.
struct Pose2D {
    glm::vec2 position{0.0F};
    float angle = 0;
};

struct Shape2D {
    // The proximity tests index points in a byte.
    static constexpr std::size_t kMaxPoints = 255;

    std::vector<glm::vec2> points;
    float radius = 0;

    // A box of `size` centred on `offset`, its edges grown by `edgeRadius`.
    static Shape2D box(glm::vec2 size, glm::vec2 offset = {}, float edgeRadius = 0);
    static Shape2D circle(float radius, glm::vec2 offset = {});
    // Throws std::invalid_argument beyond kMaxPoints points.
    static Shape2D polygon(std::span<const glm::vec2> points, glm::vec2 offset = {});

    // An empty shape (no points) touches nothing.
    [[nodiscard]] bool empty() const { return points.empty(); }
    // The distance from the local origin to the farthest point of the shape.
    [[nodiscard]] float reach() const;
};

} // namespace kerb::engine
