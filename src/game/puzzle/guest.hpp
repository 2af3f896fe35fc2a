// One guest of the queue: a little person who walks along the queue path to its waiting place, walks to a
// parked car of its colour when it boards, and sits in the car until the car leaves. Guests are pooled
// ("Guest") and come out of the pool as new.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/pool/poolable.hpp"
#include "engine/spline/spline_follower.hpp"
#include "framework/node.hpp"
#include "game/level/level_enums.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

namespace kerb::engine {
class Animator;
class FeedbackPlayer;
class SpriteRenderer;
class SplinePath;
} // namespace kerb::engine

namespace Game::Gameplay::Scripts {

class CarControl;

class Guest : public Vandrel::Node, public kerb::engine::Poolable {
  public:
    static constexpr std::string_view PoolName = "Guest";

    ObjectColor guestColor = ObjectColor::None;
    // Walks the guest along the queue path; made when the guest first starts.
    std::unique_ptr<kerb::engine::SplineFollower> splineFollower;
    // The picture, mirrored when the guest faces right.
    kerb::engine::Handle<kerb::engine::SpriteRenderer> guestDisplay;
    kerb::engine::Handle<kerb::engine::Animator> guestAnimation;
    // Where an emoji shows over a waiting and over a seated guest.
    kerb::engine::Handle<kerb::engine::Object> emojiPos;
    kerb::engine::Handle<kerb::engine::Object> emojiSitPos;
    // Holds the picture; back at the local origin once the guest sits.
    kerb::engine::Handle<kerb::engine::Object> container;
    kerb::engine::Handle<kerb::engine::FeedbackPlayer> fb;
    // Has reached the front place: the car park boards only such a guest.
    bool standInFirst = false;
    bool isInCar = false;
    // The last walking direction.
    glm::vec2 currentDirection{0.0F};
    // The queue follower's speed, in units per second.
    float walkSpeed = 4;

    // Puts the guest at the queue's entrance, in `color`, following `path` from its start.
    void Init(ObjectColor color, std::shared_ptr<const kerb::engine::SplinePath> path);
    void Activate() override;
    void Deactivate() override;
    // The node's own colour setters stay reachable beside the guest's colour.
    using Vandrel::Node::SetColor;
    void SetColor(ObjectColor color);
    // The colour of a guest already in the queue (the sort booster), keeping its walking look.
    void ChangeColor(ObjectColor color);
    // Walks on along the queue path to the place of its new index.
    void CanMove();
    // Stands at once at waiting place `index` (at `place`), as if it had walked there.
    void StandAt(int index, glm::vec3 place);
    // Leaves the queue for `car`'s entrance; seats itself in the car on arrival.
    void MoveToCar(CarControl& car);
    // Seated at once (a restored level).
    void SetInCarState();
    void ShowEmoji();
    void DelayDisableAnimator();

    void awake() override;
    void lateUpdate() override;
    void onDestroy() override;
    void onTakenFromPool() override;

  private:
    void OnNodePassed(std::size_t point);
    void Face(glm::vec2 direction);
    void Mirror(bool mirrored);
    void Sit();
    void EnableAnimator();
    void ApplyColorLook();

    kerb::engine::TweenRef moveToCar_;
};

} // namespace Game::Gameplay::Scripts
