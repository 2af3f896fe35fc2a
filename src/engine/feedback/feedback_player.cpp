/*
 * Plays a list of steps by starting the leading undelayed ones at once and putting the rest on a
 * tween sequence. startEffect() picks the action by the effect's type and keeps the motions and
 * emitters it starts, so that StopFeedbacks() can end them. Tweens pass through own(), which ties
 * them to the life of what they use: the player for the timeline, the moved object for a punch or
 * shake.
 */
#include "engine/feedback/feedback_player.hpp"

#include "engine/audio/sound_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/tween/tween_system.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace kerb::engine {

namespace {

// Joins the lambdas into one callable, from which std::visit picks the overload for the type held.
// A new Effect alternative without a matching lambda does not compile.
template <class... F> struct Visit : F... { using F::operator()...; };

} // namespace

TweenManager& FeedbackPlayer::tweens() const {
    return world().system<TweenSystem>().manager();
}

template <class Ref> Ref FeedbackPlayer::own(Ref ref, Watch owner) const {
    ref.setOwner(std::move(owner)).setUnscaled(unscaled);
    return ref;
}

// Logs a missing part itself, so callers only have to skip on null.
Object* FeedbackPlayer::part(const std::string& name) const {
    Object* o = name.empty() ? &object() : object().findDescendant(name);
    if (o == nullptr) spdlog::error("feedback player on \"{}\": no part named \"{}\"", object().name(), name);
    return o;
}

void FeedbackPlayer::PlayFeedbacks() {
    if (!object().activeInHierarchy() || destroyed()) return;
    StopFeedbacks();
    // With delays 0, 0, 0.5, 0 the first two steps start here. The third waits 0.5 s on the
    // timeline, and the fourth follows it with no interval between.
    std::size_t i = 0;
    for (; i < steps.size() && steps[i].delay <= 0; ++i)
        startEffect(steps[i].effect);
    if (i == steps.size()) return;
    SequenceRef timeline = tweens().sequence();
    for (; i < steps.size(); ++i) {
        if (steps[i].delay > 0) timeline.appendInterval(steps[i].delay);
        // By index, and checked: the steps may have been changed since.
        timeline.appendCallback([this, i] {
            if (i < steps.size()) startEffect(steps[i].effect);
        });
    }
    // The callbacks capture the player, so the timeline is tied to the player's own life.
    timeline_ = own(std::move(timeline), lifeWatch());
}

void FeedbackPlayer::StopFeedbacks() {
    timeline_.kill();
    timeline_ = {};
    // Completed, not killed: a punch or shake ends where it began.
    for (TweenRef& m : std::exchange(motions_, {}))
        m.complete();
    // The list is emptied before the loop, which walks the old entries only. A particle system may
    // have been destroyed since it was started, so each handle is tested.
    for (Handle<ParticleSystem>& e : std::exchange(emitters_, {}))
        if (e) e->Stop();
}

// Sounds, vibrations and running particle systems do not count: a play made only of those, without
// delays, reports false straight away.
bool FeedbackPlayer::isPlaying() const {
    return timeline_.isActive() ||
           std::any_of(motions_.begin(), motions_.end(), [](const TweenRef& m) { return m.isActive(); });
}

void FeedbackPlayer::startEffect(const feedback::Effect& effect) {
    // Finished motions are cleared out whenever an effect starts, so the list does not keep
    // growing during a long play.
    std::erase_if(motions_, [](const TweenRef& m) { return !m.isActive(); });
    std::visit(Visit{
                   [&](const feedback::PlayParticles& e) {
                       Object* o = part(e.part);
                       ParticleSystem* system = o ? o->getInChildren<ParticleSystem>(true) : nullptr;
                       if (system == nullptr) {
                           // part() has already logged a missing part; only a part without a
                           // particle system is reported here.
                           if (o)
                               spdlog::error("feedback player on \"{}\": no particle system on \"{}\"",
                                             object().name(), o->name());
                           return;
                       }
                       system->Play();
                       emitters_.push_back(system->handle<ParticleSystem>());
                   },
                   [&](const feedback::PlaySound& e) {
                       if (auto* sound = world().statics<feedback::Services>().sound)
                           sound->play(e.clip, audio::Track::Effects, transform().position(), e.volume);
                   },
                   [&](const feedback::ScalePunch& e) {
                       Object* o = part(e.part);
                       if (o == nullptr) return;
                       // The lambdas keep a reference to this transform, so the tween watches the
                       // life of the part and not the player's: a descendant can be destroyed
                       // while the player lives on.
                       Transform& t = o->transform();
                       motions_.push_back(own(tweens().punch([&t] { return t.localScale; },
                                                             [&t](const glm::vec3& v) { t.localScale = v; },
                                                             e.amount, e.duration, e.vibrato, e.elasticity),
                                              o->lifeWatch()));
                   },
                   [&](const feedback::PositionShake& e) {
                       Object* o = part(e.part);
                       if (o == nullptr) return;
                       Transform& t = o->transform();
                       motions_.push_back(
                           own(tweens().shake([&t] { return t.localPosition; },
                                              [&t](const glm::vec3& v) { t.localPosition = v; }, e.duration,
                                              e.settings, TweenSystem::randomSource(world())),
                               o->lifeWatch()));
                   },
                   [&](const feedback::Haptic& e) {
                       if (const auto& haptic = world().statics<feedback::Services>().haptic)
                           haptic(e.duration);
                   },
                   [&](const feedback::SetActive& e) {
                       // When the part is the player's own object, switching it off also reaches
                       // StopFeedbacks() through onDisable().
                       if (Object* o = part(e.part)) o->setActive(e.active);
                   },
               },
               effect);
}

} // namespace kerb::engine
