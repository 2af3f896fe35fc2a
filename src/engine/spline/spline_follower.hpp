// A follower moves something along a SplinePath at a speed in units per
// second, handing each new position (and, if asked, the heading) to callbacks.
// It reports every node it passes exactly once and in order, also when one
// update carries it past several. A follower belongs to whatever holds it and
// registers with a SplineSystem, which updates it every frame; it may be
// stopped, restarted or destroyed from its own callbacks.
#pragma once

#include "engine/core/life.hpp"
#include "engine/spline/spline_path.hpp"

#include <functional>
#include <memory>

namespace kerb::engine {

class SplineSystem;

class SplineFollower {
  public:
    enum class End {
        Stop, // stays at the last point and stops following
        Loop, // goes on from the first point; the path's first point counts as passed on each lap
    };

    using PositionSetter = std::function<void(const glm::vec3&)>;
    // Rotation about z in degrees, [0, 360), that points the up axis along the travel.
    using HeadingSetter = std::function<void(float degrees)>;
    // The index in the path of the node's point.
    using NodeCallback = std::function<void(std::size_t point)>;

    explicit SplineFollower(SplineSystem& system);
    SplineFollower(const SplineFollower&) = delete;
    SplineFollower& operator=(const SplineFollower&) = delete;
    ~SplineFollower();

    void setPath(std::shared_ptr<const SplinePath> path);
    [[nodiscard]] const std::shared_ptr<const SplinePath>& path() const { return path_; }
    void onPosition(PositionSetter setter) { position_ = std::move(setter); }
    void onHeading(HeadingSetter setter) { heading_ = std::move(setter); }
    void onNode(NodeCallback callback) { node_ = std::move(callback); }
    // Units per second; below 0 counts as 0.
    void setSpeed(float unitsPerSecond);
    [[nodiscard]] float speed() const { return speed_; }
    void setEnd(End end) { end_ = end; }

    // Puts the target at `percent` (0 to 1) of the path and follows from there.
    // A node at that very place counts as passed already.
    void start(double percent = 0);
    void stop();
    // Follows again from where it stopped.
    void resume();
    [[nodiscard]] bool following() const { return following_; }
    // How far along the path it is, 0 to 1.
    [[nodiscard]] double percent() const;

  private:
    friend class SplineSystem;
    void update(double seconds);
    void show();
    void jumpTo(double distance);

    SplineSystem* system_;
    Life life_; // ends with the follower, so its own callbacks can tell it is gone
    std::shared_ptr<const SplinePath> path_;
    PositionSetter position_;
    HeadingSetter heading_;
    NodeCallback node_;
    float speed_ = 1;
    End end_ = End::Stop;
    bool following_ = false;
    double distance_ = 0;
    std::size_t nextPoint_ = 0; // the first point not yet passed
    unsigned moves_ = 0;        // counts the moves made from outside, to notice them from a callback
};

} // namespace kerb::engine
