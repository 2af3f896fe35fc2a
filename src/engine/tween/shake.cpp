/*
 * Computes rows of offsets for shakes and punches and plays them back. Both makers return
 * swingCount() entries, the last one zero. OffsetsDriver::apply() finds the place in the row and
 * adds the interpolated offset to the base read in begin().
 */
#include "engine/tween/shake.hpp"

#include <algorithm>
#include <numbers>

namespace kerb::engine {
namespace {

int swingCount(float duration, int vibrato) {
    // At least 2, so that dividing by n - 1 in both makers is never a division by zero; 0.5
    // seconds at 10 give 5.
    return std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
}

glm::vec3 randomDirection(const RandomSource& random) {
    // An even z together with an even angle spreads directions evenly over the sphere.
    const float z = 2 * random() - 1;
    const float a = 2 * std::numbers::pi_v<float> * random();
    const float r = std::sqrt(std::max(0.0F, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

// The opposite of `dir`, turned by up to `randomness` degrees about a random axis.
glm::vec3 nextDirection(glm::vec3 dir, float randomness, const RandomSource& random) {
    glm::vec3 axis = glm::cross(dir, randomDirection(random));
    // A cross product near zero cannot be normalized, so a coordinate axis well away from dir is
    // used instead.
    if (glm::length(axis) < 1e-4F)
        axis = glm::cross(dir, std::abs(dir.x) < 0.9F ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    const float turn = 180 + (2 * random() - 1) * randomness;
    return glm::normalize(glm::angleAxis(glm::radians(turn), glm::normalize(axis)) * dir);
}

} // namespace

std::vector<glm::vec3> shakeOffsets(float duration, const ShakeSettings& settings,
                                    const RandomSource& random) {
    const int n = swingCount(duration, settings.vibrato);
    const float randomness = std::clamp(settings.randomness, 0.0F, 180.0F);
    std::vector<glm::vec3> out;
    out.reserve(static_cast<std::size_t>(n));
    glm::vec3 dir = randomDirection(random);
    for (int i = 0; i + 1 < n; ++i) {
        // With n = 5 the factors are 1, 0.75, 0.5 and 0.25, before the closing zero.
        const float fade = settings.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n - 1) : 1;
        out.push_back(dir * settings.strength * fade);
        dir = nextDirection(dir, randomness, random);
    }
    // A shake always ends where it began, faded or not, so nothing is left out of place.
    out.emplace_back(0);
    return out;
}

std::vector<glm::vec3> punchOffsets(glm::vec3 amount, float duration, int vibrato, float elasticity) {
    const int n = swingCount(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0F, 1.0F);
    std::vector<glm::vec3> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i + 1 < n; ++i) {
        const float decay = 1 - static_cast<float>(i) / static_cast<float>(n - 1);
        // With n = 5 and an elasticity of 0.5 the multiples of amount are 1, -0.375, 0.5 and
        // -0.125.
        out.push_back(i % 2 == 0 ? amount * decay : -amount * decay * elasticity);
    }
    out.emplace_back(0);
    return out;
}

void OffsetsDriver::apply(float eased, float /*cycle*/) {
    const auto n = static_cast<float>(offsets_.size());
    // An easing that overshoots is clamped, or the index would leave the row.
    const float f = std::clamp(eased, 0.0F, 1.0F) * n;
    // Five offsets at 0.5 give f = 2.5, halfway from offset 1 to offset 2. At 1, f is 5 but the
    // index stays at 4 with a full share, which lands on the last offset.
    const auto i = std::min(static_cast<std::size_t>(f), offsets_.size() - 1);
    const glm::vec3 from = i == 0 ? glm::vec3(0) : offsets_[i - 1];
    set_(base_ + tween_value::mix(from, offsets_[i], f - static_cast<float>(i)));
}

} // namespace kerb::engine
