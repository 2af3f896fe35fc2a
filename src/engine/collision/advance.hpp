// Inside the collision module: the one contact rule, and the sweep that every
// cast, in 2D and 3D, is built on.
//
// Two shapes touch when the gap between them is at most kContactSkin. A sweep
// moves one shape along a straight line and finds the first distance at which
// they touch, by conservative advancement: along a straight move the gap
// between two convex shapes is a convex function of the distance travelled,
// so a step of gap / closing speed never passes the first contact. Overlaps,
// casts and the trigger step all decide by this rule, which is why a way the
// cast calls clear is one the trigger step never hits, and the reverse.
#pragma once

#include <cmath>
#include <optional>

namespace kerb::engine::collision {

inline constexpr float kContactSkin = 1e-3F;
// Steps aim this far inside the skin, so that a contact is reached in a few
// steps rather than approached for ever.
inline constexpr float kAdvanceTolerance = 1e-5F;
inline constexpr int kMaxAdvanceSteps = 64;

struct Gap {
    float separation = 0; // between the surfaces; negative when they overlap
    float closing = 0;    // how fast the separation falls per unit travelled
};

// The first distance in [from, maxDistance] at which gapAt(distance) is a
// touch; `from` must come before any contact.
template <class GapAt>
[[nodiscard]] std::optional<float> firstContact(GapAt&& gapAt, float maxDistance, float from = 0) {
    float t = from;
    for (int step = 0; step < kMaxAdvanceSteps; ++step) {
        const Gap g = gapAt(t);
        if (g.separation <= kContactSkin) return t;
        if (!(g.closing > 0)) return std::nullopt; // parallel or parting: the gap only grows
        t += (g.separation - (kContactSkin - kAdvanceTolerance)) / g.closing;
        if (!std::isfinite(t) || t > maxDistance) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace kerb::engine::collision
