// What a particle system emits, as data: how many (bursts at times of the
// run, and a steady rate), for how long each lives, how it sets off (speed
// along the emitter's up axis, spread over a cone, from a disc), what pulls it
// (gravity), and how it looks over its life (size and colour, turning).
// Tuning numbers come from the effect's data, not from code.
#pragma once

#include "engine/core/random.hpp"
#include "engine/render/color.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace kerb::engine {

// A value drawn uniformly between two ends; one value when they are equal.
struct Range {
    float min = 0;
    float max = 0;

    Range() = default;
    Range(float value) : min(value), max(value) {} // implicit: `lifetime = 2` reads as it should
    Range(float low, float high) : min(low), max(high) {}

    [[nodiscard]] float draw(Random& random) const { return random.rangeFloat(min, max); }
};

struct Burst {
    float time = 0; // seconds into each run of the system
    int count = 0;
};

// A share of a particle's life (0 at birth, 1 at death) and a value there.
struct LifeKey {
    float at = 0;
    float value = 1;
};
struct LifeColor {
    float at = 0;
    Color color;
};

struct ParticleSettings {
    float duration = 1; // seconds of one run
    bool loop = true;   // runs again at once; otherwise it stops emitting after one

    Range lifetime{1};
    Range speed{1};
    float coneAngle = 0; // degrees either side of the emitter's up axis
    float radius = 0;    // particles start anywhere within this distance of the emitter
    Range size{1};       // world units, times the sprite's size at scale 1
    Range rotation{0};   // degrees, anticlockwise
    Range angularVelocity{0};
    Color color;
    glm::vec3 gravity{0.0F}; // units per second squared

    float rate = 0; // particles per second through each run
    std::vector<Burst> bursts;
    int maxParticles = 1000;

    // Multipliers over life, in order of `at`; empty: unchanged.
    std::vector<LifeKey> sizeOverLife;
    std::vector<LifeColor> colorOverLife;

    // In world space particles stay where they were emitted as the emitter
    // moves; otherwise they move with it.
    bool worldSpace = true;
    // Real time, going on while the game is paused; otherwise game time.
    bool unscaled = false;

    [[nodiscard]] float sizeFactor(float lifeShare) const;
    [[nodiscard]] Color colorFactor(float lifeShare) const;
};

} // namespace kerb::engine
