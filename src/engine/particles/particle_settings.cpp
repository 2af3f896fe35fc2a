/*
 * Reads the size and colour curves over a particle's life by finding the two keys around a share
 * and blending linearly between them.
 */
#include "engine/particles/particle_settings.hpp"

#include <algorithm>

namespace kerb::engine {

namespace {

// The value at `t` along keys in order of `at`, held flat beyond the ends.
template <class Key, class Get> auto along(const std::vector<Key>& keys, float t, Get get) {
    // The keys must be sorted and not empty, which both callers check for emptiness. A key exactly
    // at t counts as passed.
    const auto after =
        std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.at; });
    if (after == keys.begin()) return get(keys.front());
    if (after == keys.end()) return get(keys.back());
    const Key& a = *std::prev(after);
    const Key& b = *after;
    // Keys at 0.2 and 0.6 holding 1 and 3 give a share of 0.5 at t = 0.4, hence 2.
    const float share = b.at > a.at ? (t - a.at) / (b.at - a.at) : 1.0F;
    return get(a) + (get(b) - get(a)) * share;
}

glm::vec4 channels(const LifeColor& k) {
    return {k.color.r, k.color.g, k.color.b, k.color.a};
}

} // namespace

float ParticleSettings::sizeFactor(float lifeShare) const {
    if (sizeOverLife.empty()) return 1;
    return along(sizeOverLife, lifeShare, [](const LifeKey& k) { return k.value; });
}

Color ParticleSettings::colorFactor(float lifeShare) const {
    if (colorOverLife.empty()) return {};
    const glm::vec4 c = along(colorOverLife, lifeShare, channels);
    return {c.r, c.g, c.b, c.a};
}

} // namespace kerb::engine
