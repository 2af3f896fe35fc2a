// Where one playing clip stands, and the one rule of how it moves on, shared
// by the animator's states and the part animation's tracks: time runs on past
// the end of a looping clip and stops at the end of one that does not loop;
// every event and every end of a pass that a step passes is reported once, in
// time order, however long the step.
#pragma once

#include "engine/anim/clip.hpp"

#include <functional>
#include <memory>

namespace kerb::engine::anim {

class Playhead {
  public:
    Playhead() = default;
    Playhead(std::shared_ptr<const Clip> clip, bool loop) : clip_(std::move(clip)), loop_(loop) {}

    struct Listener {
        std::function<void(const ClipEvent&)> event;
        std::function<void()> passEnd; // each loop's end, or the end of a clip that does not loop
    };

    // Moves on by `seconds` (not below zero). The first step also reports events at time 0.
    void advance(double seconds, const Listener& listener = {});
    // Jumps to a time without reporting what lies between; events after it are still to come.
    void seek(double seconds);

    [[nodiscard]] const std::shared_ptr<const Clip>& clip() const { return clip_; }
    [[nodiscard]] bool loop() const { return loop_; }
    // Seconds played since the start, passes included.
    [[nodiscard]] double elapsed() const { return elapsed_; }
    // The time within the clip that is shown.
    [[nodiscard]] double clipTime() const;
    // Passes played: 1.5 is half way through the second; a clip of no length counts as one pass.
    [[nodiscard]] double normalizedTime() const;
    // A clip that does not loop has reached its end.
    [[nodiscard]] bool finished() const;

  private:
    std::shared_ptr<const Clip> clip_;
    bool loop_ = false;
    double elapsed_ = 0;
    bool begun_ = false;
};

} // namespace kerb::engine::anim
