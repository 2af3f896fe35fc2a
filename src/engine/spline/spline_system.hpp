// Updates every live SplineFollower once per frame, in the order they were
// made. Followers join when made and leave when destroyed, also during an update.
#pragma once

#include <cstddef>
#include <vector>

namespace kerb::engine {

class SplineFollower;

class SplineSystem {
  public:
    SplineSystem() = default;
    SplineSystem(const SplineSystem&) = delete;
    SplineSystem& operator=(const SplineSystem&) = delete;
    // Followers that outlive the system stop being updated.
    ~SplineSystem();

    // Advances every follower by the frame's scaled time.
    void update(float deltaSeconds);
    [[nodiscard]] std::size_t size() const;

  private:
    friend class SplineFollower;
    void add(SplineFollower& follower) { followers_.push_back(&follower); }
    void remove(SplineFollower& follower);

    std::vector<SplineFollower*> followers_; // empty places are left while an update runs
    int updating_ = 0;
};

} // namespace kerb::engine
