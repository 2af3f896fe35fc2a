/*
 * Carries a target along a path by distance, reporting position and heading through callbacks and
 * each node as it is passed. update() walks from point to point, and nextPoint_ marks the first
 * point not yet passed. Callbacks may stop, restart or destroy the follower, so each call that
 * redirects it raises moves_, and update() compares that count after every node callback.
 */
#include "engine/spline/spline_follower.hpp"

#include "engine/spline/spline_system.hpp"

#include <algorithm>
#include <cmath>

namespace kerb::engine {
namespace {

float headingOf(glm::vec3 direction) {
    // Zero is up and angles grow anticlockwise: (0, 1) gives 0, (-1, 0) gives 90, and (1, 0) gives
    // -90, wrapped to 270.
    const float degrees = glm::degrees(std::atan2(direction.y, direction.x)) - 90;
    const float wrapped = std::fmod(degrees, 360.0F);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

} // namespace

SplineFollower::SplineFollower(SplineSystem& system) : system_(&system) {
    system.add(*this);
}

SplineFollower::~SplineFollower() {
    if (system_) system_->remove(*this);
}

void SplineFollower::setPath(std::shared_ptr<const SplinePath> path) {
    path_ = std::move(path);
    ++moves_;
    jumpTo(0);
}

void SplineFollower::setSpeed(float unitsPerSecond) {
    speed_ = std::max(0.0F, unitsPerSecond);
}

void SplineFollower::start(double percent) {
    ++moves_;
    following_ = true;
    jumpTo(std::clamp(percent, 0.0, 1.0) * (path_ ? path_->length() : 0));
    show();
}

void SplineFollower::stop() {
    ++moves_;
    following_ = false;
}

void SplineFollower::resume() {
    ++moves_;
    following_ = true;
}

double SplineFollower::percent() const {
    const double length = path_ ? path_->length() : 0;
    return length > 0 ? distance_ / length : 0;
}

void SplineFollower::jumpTo(double distance) {
    distance_ = distance;
    nextPoint_ = 0;
    if (!path_) return;
    // Points at or before the distance count as passed, so starting on a node does not report it.
    while (nextPoint_ < path_->points().size() && path_->distanceOf(nextPoint_) <= distance_)
        ++nextPoint_;
}

void SplineFollower::show() {
    if (!path_ || path_->points().empty()) return;
    const SplinePath::Sample at = path_->sample(distance_);
    if (position_) position_(at.position);
    if (heading_ && glm::length(glm::vec2(at.direction)) > 1e-5F) heading_(headingOf(at.direction));
}

void SplineFollower::update(double seconds) {
    if (!following_ || !path_ || path_->length() <= 0) return;
    double travel = speed_ * std::max(0.0, seconds);
    if (travel <= 0) return;
    const Watch alive = life_.watch();
    const unsigned moves = moves_;
    // Keeps the path alive should a callback replace it.
    const std::shared_ptr<const SplinePath> path = path_;
    const std::size_t count = path->points().size();
    while (true) {
        // On a looping path of length 10, a travel of 5 from 8 uses 2 to reach the end and leaves
        // 3 for the next lap.
        const double leg = std::min(distance_ + travel, path->length());
        travel -= leg - distance_;
        while (nextPoint_ < count && path->distanceOf(nextPoint_) <= leg) {
            const std::size_t point = nextPoint_++;
            if (!path->point(point).node || !node_) continue;
            // The node is reported with the target standing on it, so a callback
            // that stops the follower leaves it there.
            distance_ = path->distanceOf(point);
            show();
            NodeCallback callback;
            // Taken out while it runs, so a callback that sets a new one does not destroy itself;
            // the new one is then kept.
            callback.swap(node_);
            callback(point);
            // Checked before any member is touched, as the callback may have destroyed the
            // follower.
            if (!alive) return;
            if (!node_) node_.swap(callback);
            // The callback redirected the follower, so the rest of this travel is dropped.
            if (moves_ != moves) return;
        }
        distance_ = leg;
        if (leg < path->length()) break;
        if (end_ == End::Stop) {
            following_ = false;
            break;
        }
        // Landing exactly on the end stays there; the next update begins the new lap.
        if (travel <= 0) break;
        // A new lap: back at the start, whose point counts as passed again.
        distance_ = 0;
        nextPoint_ = 0;
    }
    show();
}

} // namespace kerb::engine
