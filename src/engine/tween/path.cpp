#include "engine/tween/path.hpp"

#include <algorithm>
#include <cmath>

namespace kerb::engine {

float travelHeading(glm::vec2 travel, glm::vec2 up) {
    const float degrees = glm::degrees(std::atan2(travel.y, travel.x) + std::atan2(up.y, up.x)) - 90;
    const float wrapped = std::fmod(degrees, 360.0F);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

PathDriver::PathDriver(Getter<glm::vec3> get, Setter<glm::vec3> set, std::vector<glm::vec3> points,
                       PathOrientation orientation)
    : get_(std::move(get)), set_(std::move(set)), points_(std::move(points)),
      orientation_(std::move(orientation)) {}

void PathDriver::begin() {
    nodes_.clear();
    nodes_.push_back(get_());
    nodes_.insert(nodes_.end(), points_.begin(), points_.end());
    lengthTo_.assign(1, 0.0);
    for (std::size_t i = 1; i < nodes_.size(); ++i)
        lengthTo_.push_back(lengthTo_.back() + glm::length(nodes_[i] - nodes_[i - 1]));
    total_ = lengthTo_.back();
}

std::size_t PathDriver::segmentAt(double s) const {
    // The segment that ends after `s` (the last one at the very end); a point shared by
    // two segments belongs to the one that leaves it.
    const auto it = std::upper_bound(lengthTo_.begin(), lengthTo_.end(), s);
    const auto end = static_cast<std::size_t>(it - lengthTo_.begin());
    return std::clamp<std::size_t>(end, 1, nodes_.size() - 1);
}

glm::vec3 PathDriver::pointAt(double s) const {
    if (nodes_.size() < 2 || total_ <= 0) return nodes_.front();
    const std::size_t i = segmentAt(s);
    const double length = lengthTo_[i] - lengthTo_[i - 1];
    const double t = length > 0 ? std::clamp((s - lengthTo_[i - 1]) / length, 0.0, 1.0) : 1.0;
    return tween_value::mix(nodes_[i - 1], nodes_[i], static_cast<float>(t));
}

glm::vec3 PathDriver::directionAt(double s) const {
    if (nodes_.size() < 2 || total_ <= 0) return glm::vec3(0);
    std::size_t i = segmentAt(s);
    // Points given twice make segments of no length; at the very end the
    // direction is that of the last real one.
    while (i > 1 && lengthTo_[i] - lengthTo_[i - 1] <= 0)
        --i;
    return nodes_[i] - nodes_[i - 1];
}

void PathDriver::apply(float eased, float /*cycle*/) {
    const double s = std::clamp(static_cast<double>(eased), 0.0, 1.0) * total_;
    const glm::vec3 at = pointAt(s);
    set_(at);
    if (!orientation_.apply) return;
    glm::vec3 aim = directionAt(s);
    if (orientation_.lookAhead > 0) {
        const glm::vec3 ahead = pointAt(std::min(total_, s + orientation_.lookAhead * total_)) - at;
        if (glm::length(glm::vec2(ahead)) > 1e-5F) aim = ahead;
    }
    if (glm::length(glm::vec2(aim)) <= 1e-5F) return;
    orientation_.apply(travelHeading(glm::vec2(aim), orientation_.up));
}

} // namespace kerb::engine
