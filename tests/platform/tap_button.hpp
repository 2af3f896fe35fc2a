// Taps the visible interface button of a name as a player would: a press and a release at its centre
// through the real input path, each followed by a frame. As a player waits for a pop-up to open before
// tapping its button, a button that does not take taps yet is waited for, at most half a second of frames.
#pragma once

#include "engine/input/input.hpp"
#include "engine/ui/event_system.hpp"

#include <functional>
#include <string_view>

namespace kerb::platform::testing {

// False when no such button is visible and reachable within half a second.
inline bool tapButton(engine::EventSystem& events, engine::Input& input, std::string_view name,
                      const std::function<void()>& frame) {
    for (int waited = 0; waited <= 30; ++waited) {
        for (const engine::ButtonSpot& spot : events.buttons())
            if (spot.name == name && spot.reachable) {
                input.injectPress(spot.centre.x, spot.centre.y);
                frame();
                input.injectRelease(spot.centre.x, spot.centre.y);
                frame();
                return true;
            }
        if (waited < 30) frame();
    }
    return false;
}

} // namespace kerb::platform::testing
