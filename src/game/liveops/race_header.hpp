// The race pop-up's header picture in motion: "run" (it drives in from the side and settles) once, then
// "idle" (a gentle bob) looping, both on real time so they play while the game stands still.
#pragma once

#include "framework/node.hpp"

#include <string_view>

namespace Game::LiveOps {

class RaceHeader : public Vandrel::Node {
  public:
    static constexpr std::string_view Run = "run";
    static constexpr std::string_view Idle = "idle";

    // Stops what it played and plays "run", then "idle" looping.
    void Play();
    // The animation now playing; empty when none.
    [[nodiscard]] std::string_view Playing();
};

} // namespace Game::LiveOps
