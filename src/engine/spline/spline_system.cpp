/*
 * Keeps a list of pointers to followers it does not own and updates them in order; a follower
 * removed meanwhile leaves a null that is swept out afterwards.
 */
#include "engine/spline/spline_system.hpp"

#include "engine/spline/spline_follower.hpp"

#include <algorithm>

namespace kerb::engine {

SplineSystem::~SplineSystem() {
    for (SplineFollower* f : followers_)
        if (f) f->system_ = nullptr;
}

void SplineSystem::update(float deltaSeconds) {
    ++updating_;
    // By index: followers made during the update wait for the next one.
    const std::size_t count = followers_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (SplineFollower* f = followers_[i]) f->update(deltaSeconds);
    // Counting the updates lets a nested one finish without sweeping, which would shift places
    // under the outer loop.
    if (--updating_ == 0) std::erase(followers_, nullptr);
}

std::size_t SplineSystem::size() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(followers_, [](const auto* f) { return f != nullptr; }));
}

void SplineSystem::remove(SplineFollower& follower) {
    const auto it = std::ranges::find(followers_, &follower);
    if (it == followers_.end()) return;
    if (updating_ > 0) {
        *it = nullptr;
    } else {
        followers_.erase(it);
    }
}

} // namespace kerb::engine
