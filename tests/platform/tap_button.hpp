// Taps the visible interface button of a name as a player would: a press and a release at its centre
// through the real input path, each followed by a frame.
#pragma once

#include "engine/input/input.hpp"
#include "engine/ui/event_system.hpp"

#include <functional>
#include <string_view>

namespace kerb::platform::testing {

// False when no such button is visible and reachable.
inline bool tapButton(engine::EventSystem& events, engine::Input& input, std::string_view name,
                      const std::function<void()>& frame) {
    for (const engine::ButtonSpot& spot : events.buttons())
        if (spot.name == name && spot.reachable) {
            input.injectPress(spot.centre.x, spot.centre.y);
            frame();
            input.injectRelease(spot.centre.x, spot.centre.y);
            frame();
            return true;
        }
    return false;
}

} // namespace kerb::platform::testing
