/*
 * Each step ages the live particles, then emits those whose moment falls within it, already moved
 * on by the time left in the step. update() feeds simulate(), which runs age() and emitUntil();
 * emit() builds the single particle. Moments are counted in seconds since Play, and playing_
 * outlasts emitting_ until a run that does not loop has lost its last particle.
 */
#include "engine/particles/particle_system.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace kerb::engine {

namespace {

// The generator every particle system's seeds come from: drawn once from the
// world's, so that effects take one draw of the game's at the most.
struct ParticleSeeds {
    std::optional<Random> random;
};

Random& seeds(World& world) {
    auto& s = world.statics<ParticleSeeds>();
    // Seeding waits for the first call, so a world in which no effect plays spends no draw.
    if (!s.random) s.random.emplace(world.random().raw());
    return *s.random;
}

// Runs of a looping system taken in one step at the most; the frame clock caps a step well below this.
constexpr int maxRunsPerStep = 64;

// A step from `from` to `to` reaches `at`; the first step of a play also takes its start.
bool reached(double at, double from, double to, bool first) {
    // The start is left out and the end taken in, so a moment on the border of two steps fires
    // once: at 0.5 it belongs to the step 0 to 0.5, not to 0.5 to 1.
    return (at > from || (first && at >= from)) && at <= to;
}

void move(Particle& p, float seconds, glm::vec3 gravity) {
    // Position must be worked out before velocity changes. From velocity 10 under gravity -10, one
    // second gives a move of 5 and a velocity of 0, the same as two half steps.
    p.position += p.velocity * seconds + 0.5F * gravity * seconds * seconds;
    p.velocity += gravity * seconds;
    p.rotation += p.angularVelocity * seconds;
    p.age += seconds;
}

} // namespace

void ParticleSystem::Play() {
    // Once emitting has ended, a play can start anew while its last particles live; they are kept.
    if (playing_ && emitting_) return;
    playing_ = true;
    emitting_ = true;
    elapsed_ = 0;
    nextRate_ = 0;
    begun_ = false;
    random_.seed(seeds(world()).raw());
}

void ParticleSystem::Stop() {
    playing_ = false;
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

glm::vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return settings.worldSpace ? p.position : transform().transformPoint(p.position);
}

float ParticleSystem::worldRotation(const Particle& p) const {
    // A particle has a single angle, so only the emitter's turn about z is added.
    return settings.worldSpace ? p.rotation : p.rotation + transform().eulerAngles().z;
}

Color ParticleSystem::currentColor(const Particle& p) const {
    const Color f = settings.colorFactor(p.lifeShare());
    const Color& c = settings.color;
    return {c.r * f.r, c.g * f.g, c.b * f.b, c.a * f.a};
}

void ParticleSystem::age(float seconds) {
    for (Particle& p : particles_)
        move(p, seconds, settings.gravity);
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::emit(float head) {
    const ParticleSettings& s = settings;
    const float angle = glm::radians(random_.rangeFloat(-s.coneAngle, s.coneAngle));
    // The square root spreads starts evenly over the disc: a quarter of them fall within half the
    // radius, which holds a quarter of the area.
    const float reach = s.radius * std::sqrt(static_cast<float>(random_.next01()));
    const float around = glm::two_pi<float>() * static_cast<float>(random_.next01());
    Particle p;
    p.lifetime = s.lifetime.draw(random_);
    const float speed = s.speed.draw(random_);
    p.size = s.size.draw(random_);
    p.rotation = s.rotation.draw(random_);
    p.angularVelocity = s.angularVelocity.draw(random_);
    // This test follows all the draws, so a particle dropped here uses up the same draws as one
    // kept and does not shift those after it.
    if (head >= p.lifetime || static_cast<int>(particles_.size()) >= s.maxParticles) return;

    glm::vec3 direction(-std::sin(angle), std::cos(angle), 0); // up, turned anticlockwise by the angle
    glm::vec3 offset(reach * std::cos(around), reach * std::sin(around), 0);
    if (s.worldSpace) {
        const glm::quat turn = transform().rotation();
        direction = turn * direction;
        offset = transform().position() + turn * offset;
    }
    p.position = offset;
    p.velocity = direction * speed;
    move(p, head, s.gravity);
    particles_.push_back(p);
}

void ParticleSystem::emitUntil(double to) {
    const ParticleSettings& s = settings;
    // A looping run needs a duration above zero, which also keeps the division below from dividing
    // by zero.
    const bool loop = s.loop && s.duration > 0;
    const double duration = std::max(0.0F, s.duration);
    const double from = elapsed_;
    const double end = loop ? to : std::min(to, duration);
    const bool first = !begun_;
    begun_ = true;
    const auto emitAt = [&](double at) { emit(static_cast<float>(to - at)); };

    // With a duration of 2, a step from 3.9 to 4.1 starts at run 1 and also visits run 2, so a
    // burst at time 0 fires at 4 with a head of 0.1.
    const double firstRun = loop ? std::floor(from / duration) : 0;
    for (int i = 0; i < (loop ? maxRunsPerStep : 1); ++i) {
        const double start = (firstRun + i) * duration;
        if (start > end) break;
        // When looping, a burst at exactly the duration is left out, as that moment already
        // belongs to the next run.
        for (const Burst& b : s.bursts)
            if ((b.time < duration || (!loop && b.time <= duration)) &&
                reached(start + b.time, from, end, first))
                for (int n = 0; n < b.count; ++n)
                    emitAt(start + b.time);
    }
    if (s.rate > 0) {
        const double gap = 1.0 / s.rate;
        // A single run of one second at rate 4 emits at 0, 0.25, 0.5 and 0.75, not at 1. If the
        // cap leaves nextRate_ at 0.5 with rate 10 and end 1.02, it skips six gaps to 1.1.
        for (int n = 0; n < s.maxParticles && nextRate_ <= end && (loop || nextRate_ < duration); ++n) {
            emitAt(nextRate_);
            nextRate_ += gap;
        }
        // Past the cap the rest of the step is let go, not owed to later steps.
        if (nextRate_ <= end) nextRate_ += (std::floor((end - nextRate_) / gap) + 1) * gap;
    }
    elapsed_ = to;
    if (!loop && to >= duration) emitting_ = false;
}

void ParticleSystem::simulate(float seconds) {
    seconds = std::max(seconds, 0.0F);
    // Ageing comes first because new particles already carry their share of this step and would
    // otherwise move twice.
    age(seconds);
    if (emitting_) emitUntil(elapsed_ + seconds);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::update() {
    const Time& t = world().time();
    simulate(settings.unscaled ? t.unscaledDeltaTime : t.deltaTime);
}

void ParticleSystem::onEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::onDisable() {
    Stop();
    Clear();
}

} // namespace kerb::engine
