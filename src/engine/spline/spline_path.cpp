/*
 * Turns a row of points into running lengths once, on construction, so that each sample finds its
 * segment by binary search and interpolates along it.
 */
#include "engine/spline/spline_path.hpp"

#include <algorithm>

namespace kerb::engine {

SplinePath::SplinePath(std::vector<SplinePoint> points) : points_(std::move(points)) {
    lengthTo_.reserve(points_.size());
    double total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) total += glm::length(points_[i].position - points_[i - 1].position);
        lengthTo_.push_back(total);
    }
}

SplinePath::Sample SplinePath::sample(double distance) const {
    if (points_.empty()) return {};
    // With no length there is no direction to normalize, so this returns before the division
    // below.
    if (points_.size() == 1 || length() <= 0) return {points_.front().position, glm::vec3(0)};
    distance = std::clamp(distance, 0.0, length());
    // The segment that leaves `distance`, skipping those of no length; at the end the last real one.
    auto i = static_cast<std::size_t>(std::upper_bound(lengthTo_.begin(), lengthTo_.end(), distance) -
                                      lengthTo_.begin());
    i = std::clamp<std::size_t>(i, 1, points_.size() - 1);
    // Lengths 0, 4, 4 sampled at 4 give i = 2, an empty segment; stepping back to 1 keeps
    // `segment` above zero for the division.
    while (i > 1 && lengthTo_[i] - lengthTo_[i - 1] <= 0)
        --i;
    const double segment = lengthTo_[i] - lengthTo_[i - 1];
    const glm::vec3 a = points_[i - 1].position;
    const glm::vec3 b = points_[i].position;
    const auto t = static_cast<float>(std::clamp((distance - lengthTo_[i - 1]) / segment, 0.0, 1.0));
    return {a + (b - a) * t, glm::normalize(b - a)};
}

} // namespace kerb::engine
