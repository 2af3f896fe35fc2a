// A path for followers: a row of points joined by straight segments, measured
// along its length. A point may carry a node, which a follower reports when it
// passes it; each point also has a normal that the path's users may read.
#pragma once

#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

namespace kerb::engine {

struct SplinePoint {
    glm::vec3 position{0};
    glm::vec3 normal{0, 0, -1};
    bool node = false;
};

class SplinePath {
  public:
    SplinePath() = default;
    explicit SplinePath(std::vector<SplinePoint> points);

    [[nodiscard]] const std::vector<SplinePoint>& points() const { return points_; }
    [[nodiscard]] const SplinePoint& point(std::size_t index) const { return points_.at(index); }
    [[nodiscard]] double length() const { return lengthTo_.empty() ? 0 : lengthTo_.back(); }
    // Distance along the path from its first point to point `index`.
    [[nodiscard]] double distanceOf(std::size_t index) const { return lengthTo_.at(index); }

    struct Sample {
        glm::vec3 position{0};
        glm::vec3 direction{0}; // of the segment there, unit length; zero on a path of no length
    };
    // The place `distance` along the path, clamped to its ends.
    [[nodiscard]] Sample sample(double distance) const;

  private:
    std::vector<SplinePoint> points_;
    std::vector<double> lengthTo_;
};

} // namespace kerb::engine
