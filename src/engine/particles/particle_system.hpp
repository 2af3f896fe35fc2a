// A particle effect on an object: it emits particles as its settings say while
// it plays and moves them on in its per-frame step, on game time or real time.
// Play starts a run (nothing if one is under way), Stop ends the emitting and
// lets live particles finish, Clear removes them at once. With `playOnEnable`
// it plays each time its object is switched on; switched off it stops and
// clears, so a pooled effect comes back empty.
//
// Its draws come from a generator of its own, seeded from the world's random
// generator at each Play, so the same seed gives the same particles, and
// nothing of the game's draws depends on how many particles an effect made.
// Drawing is the ParticleRenderer's; the simulation runs without it.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/random.hpp"
#include "engine/particles/particle_settings.hpp"
#include "engine/render/sprite.hpp"

#include <optional>
#include <vector>

namespace kerb::engine {

struct Particle {
    glm::vec3 position{0.0F}; // in world space, or the emitter's local space
    glm::vec3 velocity{0.0F};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0; // degrees, anticlockwise
    float angularVelocity = 0;

    [[nodiscard]] float lifeShare() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSystem : public Component {
  public:
    ParticleSettings settings;
    // Nothing: a solid square of one unit, tinted.
    std::optional<Sprite> sprite;
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool playOnEnable = true;

    void Play();
    void Stop();
    void Clear();
    // From Play until Stop, or until a run that does not loop has ended and its particles are gone.
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] bool isEmitting() const { return emitting_; }
    [[nodiscard]] std::size_t particleCount() const { return particles_.size(); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

    // Where a particle is in the world, and its turn there in degrees.
    [[nodiscard]] glm::vec3 worldPosition(const Particle& p) const;
    [[nodiscard]] float worldRotation(const Particle& p) const;
    [[nodiscard]] float currentSize(const Particle& p) const {
        return p.size * settings.sizeFactor(p.lifeShare());
    }
    [[nodiscard]] Color currentColor(const Particle& p) const;

    // Moves the system on by `seconds`; the per-frame step calls it with the frame's time.
    void simulate(float seconds);

    void update() override;
    void onEnable() override;
    void onDisable() override;

  private:
    void age(float seconds);
    void emitUntil(double to);
    // A particle emitted at `at` seconds into the play, already `head` seconds old.
    void emit(float head);

    std::vector<Particle> particles_;
    Random random_;
    bool playing_ = false;
    bool emitting_ = false;
    double elapsed_ = 0;  // seconds since Play
    double nextRate_ = 0; // when the steady rate emits next, in seconds since Play
    bool begun_ = false;  // the first step of a play also takes what falls on its start
};

} // namespace kerb::engine
