// The path tween's driver: the target moves from where it stands through a row
// of points joined by straight segments, at an even pace along their length.
// For top-down 2D it can also report the heading, as a rotation about z, that
// follows the direction of travel.
#pragma once

#include "engine/tween/value_driver.hpp"

#include <functional>
#include <vector>

namespace kerb::engine {

// The heading is reported as a rotation about z in degrees, in [0, 360); at
// rotation 0 the target's up axis is world up. `up` says where the up axis
// points relative to the travel, written as if the travel went towards world
// right: world right (the default) keeps the up axis along the travel, world
// left turns it against the travel, so a reversing car keeps facing away from
// where it goes.
struct PathOrientation {
    float lookAhead = 0; // share of the path ahead to aim at; 0 aims along the segment
    glm::vec2 up{1, 0};
    std::function<void(float degrees)> apply; // none: the path only moves the target
};

// The heading for travel along `travel`, with `up` read as above.
[[nodiscard]] float travelHeading(glm::vec2 travel, glm::vec2 up);

class PathDriver final : public TweenDriver {
  public:
    PathDriver(Getter<glm::vec3> get, Setter<glm::vec3> set, std::vector<glm::vec3> points,
               PathOrientation orientation);

    void begin() override;
    [[nodiscard]] double distance() const override { return total_; }
    void apply(float eased, float cycle) override;

  private:
    [[nodiscard]] glm::vec3 pointAt(double s) const;
    [[nodiscard]] glm::vec3 directionAt(double s) const; // of the segment being driven; zero on no length
    [[nodiscard]] std::size_t segmentAt(double s) const;

    Getter<glm::vec3> get_;
    Setter<glm::vec3> set_;
    std::vector<glm::vec3> points_;
    PathOrientation orientation_;
    std::vector<glm::vec3> nodes_; // where it started, then the points
    std::vector<double> lengthTo_; // path length to each node
    double total_ = 0;
};

} // namespace kerb::engine
