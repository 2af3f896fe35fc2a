/*
 * Evaluates keyframe tracks: finds the two keys around a time, eases the share of the gap between
 * them by the earlier key's interpolation and mixes their values. Properties that only step return
 * the earlier key unmixed.
 */
#include "engine/anim/clip.hpp"

#include <algorithm>

namespace kerb::engine::anim {

bool stepsOnly(Property property) {
    return property == Property::Sprite || property == Property::Active;
}

float interpolate(Interpolation interpolation, float t) {
    t = std::clamp(t, 0.0F, 1.0F);
    switch (interpolation) {
    case Interpolation::Linear:
        return t;
    case Interpolation::Step:
        return 0;
    case Interpolation::EaseIn:
        return t * t;
    case Interpolation::EaseOut:
        return 1 - (1 - t) * (1 - t);
    case Interpolation::EaseInOut:
        return t * t * (3 - 2 * t);
    }
    return t;
}

Sample Track::sample(double time) const {
    if (keys.empty()) return {};
    // This finds the first key strictly later than the time, so a time equal to a key's already
    // takes that key, and of several keys at one time the last wins.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) {
        return t < static_cast<double>(k.time);
    });
    if (after == keys.begin()) return {keys.front().value, &keys.front().sprite};
    const Key& from = *std::prev(after);
    if (after == keys.end() || stepsOnly(property)) return {from.value, &from.sprite};
    const Key& to = *after;
    const float gap = to.time - from.time;
    const float share =
        gap > 0 ? interpolate(from.interpolation, static_cast<float>((time - from.time) / gap)) : 1.0F;
    return {from.value + (to.value - from.value) * share, &from.sprite};
}

} // namespace kerb::engine::anim
