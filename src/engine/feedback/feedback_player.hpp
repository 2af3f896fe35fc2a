// Plays a set of effects prepared as data (feedback_effects.hpp) when asked:
// the steps start in order, each after its delay, on game time or, when
// `unscaled`, on real time. The steps due at once start inside PlayFeedbacks;
// the rest run on a tween sequence owned by the player, and the motions are
// tweens it owns too, so all of it dies with the player.
//
// Playing again while a play is under way stops that play first, so motions
// never pile up on one another. Stopping (also switching the player's object
// off) drops the steps still to come, ends each motion where it began, and
// stops the emission of the particle systems it started.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/feedback/feedback_effects.hpp"
#include "engine/tween/tween_ref.hpp"

#include <vector>

namespace kerb::engine {

class Object;
class ParticleSystem;
class TweenManager;

class FeedbackPlayer : public Component {
  public:
    std::vector<feedback::Step> steps;
    bool unscaled = false;

    // Does nothing while the player's object is switched off.
    void PlayFeedbacks();
    void StopFeedbacks();
    // Steps still to come, or motions still moving.
    [[nodiscard]] bool isPlaying() const;

    void onDisable() override { StopFeedbacks(); }

  private:
    void startEffect(const feedback::Effect& effect);
    [[nodiscard]] Object* part(const std::string& name) const;
    TweenManager& tweens() const;
    // Sets the clock, and the life past which the tween must not run (what it moves).
    template <class Ref> Ref own(Ref ref, Watch owner) const;

    SequenceRef timeline_;
    std::vector<TweenRef> motions_;
    std::vector<Handle<ParticleSystem>> emitters_;
};

} // namespace kerb::engine
