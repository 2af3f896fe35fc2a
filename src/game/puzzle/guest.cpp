/*
 * Takes a pooled guest along the waiting queue and into a car. A spline follower walks it along
 * the path and reports each point to OnNodePassed, which stops it at the place its index in the
 * guest manager gives; MoveToCar then leaves the path and tweens it to the car, where it sits.
 * Init sets colour and path, and Activate enters the guest in the manager's list and starts the
 * walking animation. Methods that change the look switch the animator on, and lateUpdate switches
 * it off once the guest has settled.
 */
#include "game/puzzle/guest.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/spline/spline_path.hpp"
#include "engine/spline/spline_world.hpp"
#include "engine/tween/tween_manager.hpp"
#include "game/level/table_rows.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/guest_element_art.hpp"
#include "game/puzzle/guest_element_pool.hpp"
#include "game/puzzle/guest_manager.hpp"

#include <array>
#include <glm/glm.hpp>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

namespace {

constexpr float standingScale = GuestStandingScale;
constexpr float seatedScale = GuestSeatedScale;
// Units per second of the walk to a car.
constexpr float walkToCarSpeed = 10;

// Both lists hold three names because ShowEmoji draws an index from 0 to 2 for either; change the
// lengths and that range together.
constexpr std::array<std::string_view, 3> waitingEmojis = {"EmojiAngry", "EmojiMad", "EmojiSleep"};
constexpr std::array<std::string_view, 3> seatedEmojis = {"EmojiHappy", "EmojiKiss", "EmojiStarstruck"};

// Keeps the guest's own z, so following a path or taking a place does not alter its depth.
void setWorldXY(kerb::engine::Transform& t, glm::vec3 at) {
    t.setPosition({at.x, at.y, t.position().z});
}

} // namespace

void Guest::awake() {
    if (auto* splines = world().findSystem<kerb::engine::SplineWorld>()) {
        // Made once and reused for each path. Its callbacks hold `this`, so it must not outlive
        // the guest.
        splineFollower = std::make_unique<kerb::engine::SplineFollower>(splines->followers());
        splineFollower->setSpeed(walkSpeed);
        splineFollower->onPosition([this](const glm::vec3& at) { setWorldXY(transform(), at); });
        splineFollower->onNode([this](std::size_t point) { OnNodePassed(point); });
    } else {
        // The guest goes on without a follower, which is why the other methods test for one before
        // use.
        spdlog::error("Guest: the world has no spline followers");
    }
    if (auto* animator = guestAnimation.get()) {
        // The animator keeps its state while it is switched off to save work (see lateUpdate).
        animator->keepStateOnDisable = true;
        kerb::engine::anim::PartAccess access;
        // Animation frames are exchanged as sprite names. Reading gives nothing when there is no
        // renderer or picture.
        access.sprite = [](const kerb::engine::Object& o) -> std::optional<std::string> {
            const auto* sr = o.get<kerb::engine::SpriteRenderer>();
            return sr && sr->sprite ? std::optional<std::string>(sr->sprite->name) : std::nullopt;
        };
        access.setSprite = [](kerb::engine::Object& o, const std::string& name) {
            auto* sr = o.get<kerb::engine::SpriteRenderer>();
            const ElementArt* art = ElementArt::Of(o.world());
            if (!sr || !art) return;
            // A name the art does not know leaves the present picture in place.
            if (auto sprite = art->GuestFrame(o.world(), name)) sr->sprite = std::move(*sprite);
        };
        animator->access = std::move(access);
    }
}

void Guest::onDestroy() {
    splineFollower.reset();
}

void Guest::onTakenFromPool() {
    // The tween and the follower both write the position, so they are stopped before the transform
    // is reset.
    moveToCar_.kill();
    if (splineFollower) splineFollower->stop();
    guestColor = ObjectColor::None;
    standInFirst = false;
    isInCar = false;
    currentDirection = glm::vec2(0.0F);
    transform().localScale = glm::vec3(1.0F);
    transform().localRotation = glm::quat(1, 0, 0, 0);
    if (auto* c = container.get()) c->transform().localPosition = glm::vec3(0.0F);
    if (auto* display = guestDisplay.get()) {
        display->flipX = false;
        display->object().transform().localScale = glm::vec3(standingScale);
        display->object().transform().localRotation = glm::quat(1, 0, 0, 0);
    }
    if (auto* animator = guestAnimation.get()) {
        // The last use may have ended with the animator switched off. It comes on first, and the
        // parameters are cleared before Idle is played, so an old Sit or Move cannot lead straight
        // out of it.
        animator->setEnabled(true);
        animator->SetBool("Sit", false);
        animator->SetBool("Move", false);
        animator->SetFloat("Horizontal", 0);
        animator->SetFloat("Vertical", 0);
        animator->Play("Idle");
    }
}

void Guest::Init(ObjectColor color, std::shared_ptr<const kerb::engine::SplinePath> path) {
    transform().localScale = glm::vec3(1.0F);
    if (auto* display = guestDisplay.get())
        display->object().transform().localScale = glm::vec3(standingScale);
    // This place stands only if there is no manager or no entrance; otherwise the entrance's
    // position replaces it.
    transform().localPosition = glm::vec3(0.0F);
    const GuestManager* manager = GuestManager::Instance();
    if (manager && manager->waitEntrance)
        transform().setPosition(manager->waitEntrance->transform().position());
    guestColor = color;
    if (splineFollower) {
        splineFollower->setPath(std::move(path));
        splineFollower->start(0);
    }
    standInFirst = false;
    // Reads guestColor, so the colour has to be set before this.
    ApplyColorLook();
    isInCar = false;
    EnableAnimator();
}

void Guest::Activate() {
    Node::Activate();
    if (GuestManager* manager = GuestManager::Instance()) manager->AddGuestInGame(*this);
    if (auto* animator = guestAnimation.get()) {
        animator->SetBool("Sit", false);
        // Set with the animator already on, this also stops lateUpdate from treating the guest as
        // settled.
        animator->SetBool("Move", true);
    }
    Mirror(currentDirection.x > 0);
}

void Guest::Deactivate() {
    // Leaves the manager's list before the object is switched off; the manager may already be
    // gone, hence the test.
    if (GuestManager::HasInstance()) GuestManager::Instance()->RemoveGuestInGame(*this);
    EnableAnimator();
    Node::Deactivate();
}

void Guest::SetColor(ObjectColor color) {
    guestColor = color;
    ApplyColorLook();
    EnableAnimator();
}

void Guest::ChangeColor(ObjectColor color) {
    EnableAnimator();
    guestColor = color;
    ApplyColorLook();
    // The step SetColor lacks: the direction is written again for the animation set just applied.
    Face(currentDirection);
}

void Guest::CanMove() {
    // A standing guest's animator is normally off, so it has to come on for Move to take effect.
    EnableAnimator();
    if (splineFollower) splineFollower->resume();
    if (auto* animator = guestAnimation.get()) animator->SetBool("Move", true);
}

// Puts a guest straight into the queue at `index`, counted from the front, without a walk.
void Guest::StandAt(int index, glm::vec3 place) {
    if (splineFollower && splineFollower->path()) {
        const kerb::engine::SplinePath& path = *splineFollower->path();
        // The front guest stands on the path's last point and the others on the points before it.
        // With 10 points, index 0 gives point 9 and index 2 gives point 7. An index beyond the
        // path gives a negative point, and then only `place` is applied.
        const int point = static_cast<int>(path.points().size()) - 1 - index;
        if (point >= 0 && path.length() > 0) {
            const auto at = static_cast<std::size_t>(point);
            // The follower starts at a fraction of the path: a point 6 units along a path of 8
            // gives 0.75. The length test above prevents a division by zero. Stopping it just
            // after leaves it parked at this point.
            splineFollower->start(path.distanceOf(at) / path.length());
            const glm::vec3 normal = path.point(at).normal;
            Face({normal.x, normal.y});
        }
        splineFollower->stop();
    }
    // Comes after the follower has been placed, so the exact waiting place wins over the point on
    // the path.
    setWorldXY(transform(), place);
    if (auto* animator = guestAnimation.get()) animator->SetBool("Move", false);
    standInFirst = index == 0;
}

void Guest::MoveToCar(CarControl& car) {
    if (splineFollower) splineFollower->stop();
    const glm::vec3 entrance =
        car.carEntrance ? car.carEntrance->transform().position() : car.transform().position();
    // Points from the car to the guest, against the walk. A guest at x = 1 going to x = 4 has a
    // negative x here and is mirrored, as Face does for a direction to the right.
    const glm::vec2 offset = glm::vec2(transform().position() - entrance);
    // A guest already at the entrance has no direction; normalizing a zero vector would give
    // invalid numbers.
    const glm::vec2 dir = glm::length(offset) <= 1e-5F ? glm::vec2(0.0F) : glm::normalize(offset);
    EnableAnimator();
    // The car may go away during the walk, so the end of the tween looks it up again.
    kerb::engine::Handle<CarControl> target = car.handle<CarControl>();
    moveToCar_.kill();
    moveToCar_ =
        tweens()
            .to<glm::vec3>([this] { return transform().position(); },
                           [this](const glm::vec3& at) { transform().setPosition(at); },
                           glm::vec3(entrance.x, entrance.y, transform().position().z), walkToCarSpeed)
            .setSpeedBased()
            .setOwner(activityWatch())
            .onUpdate([this, dir] {
                const glm::vec3 up = transform().up();
                if (auto* animator = guestAnimation.get()) {
                    animator->SetFloat("Horizontal", up.y);
                    animator->SetFloat("Vertical", up.x);
                }
                Mirror(dir.x < 0);
            })
            .onComplete([this, target] {
                // The guest is seated before the car is told, so GuestEnterCar finds it in its
                // seated state. It sits even if the car is gone.
                Sit();
                if (CarControl* c = target.get()) c->GuestEnterCar(*this);
                if (auto* feedback = fb.get(); feedback && feedback->isPlaying()) feedback->StopFeedbacks();
                if (auto* c = container.get()) c->transform().localPosition = glm::vec3(0.0F);
            });
}

// Seats the guest at once, without the walk. Unlike MoveToCar it does not call GuestEnterCar.
void Guest::SetInCarState() {
    Sit();
    if (auto* c = container.get()) c->transform().localPosition = glm::vec3(0.0F);
    if (splineFollower) splineFollower->stop();
}

void Guest::ShowEmoji() {
    if (!object().activeInHierarchy()) return;
    const int k = world().random().rangeInclusive(0, 2);
    const auto index = static_cast<std::size_t>(k);
    const std::string_view name = isInCar ? seatedEmojis[index] : waitingEmojis[index];
    const kerb::engine::Object* point = isInCar ? emojiSitPos.get() : emojiPos.get();
    PlayPooledEffect(name, point ? point->transform().position() : transform().position());
}

void Guest::DelayDisableAnimator() {}

void Guest::lateUpdate() {
    // Seated guests look up out of the car whichever way it is turned.
    if (isInCar)
        if (auto* display = guestDisplay.get())
            display->object().transform().setRotation(glm::quat(1, 0, 0, 0));
    // A guest that stands or sits still shows one picture: its animator is switched off until something
    // changes its look. One that has just been told to walk or sit keeps it on until it does.
    kerb::engine::Animator* animator = guestAnimation.get();
    // A disabled animator has already settled, so nothing is left to check.
    if (!animator || !animator->enabled()) return;
    const bool sit = animator->GetBool("Sit");
    const bool move = animator->GetBool("Move");
    // The state and the parameters must agree. Just after CanMove the state is still Idle but Move
    // is true, so the animator stays on long enough to change state; the same holds after Sit
    // until the Sit state is reached.
    const bool settled =
        (animator->isInState("Idle") && !sit && !move) || (animator->isInState("Sit") && sit);
    if (settled) animator->setEnabled(false);
}

void Guest::OnNodePassed(std::size_t point) {
    const GuestManager* manager = GuestManager::Instance();
    if (!manager || !splineFollower || !splineFollower->path()) return;
    const auto n = static_cast<int>(splineFollower->path()->points().size());
    const int p = static_cast<int>(point);
    // Negative for a guest not in the manager's list. Its stopping point would then lie beyond the
    // path, so neither test below stops it.
    const int i = manager->IndexOf(*this);
    auto stopAt = [&] {
        splineFollower->stop();
        if (auto* animator = guestAnimation.get()) animator->SetBool("Move", false);
        // The list of places may be shorter than the queue; the guest then stops where it is.
        if (i >= 0 && static_cast<std::size_t>(i) < manager->waitingPosition.size())
            if (const auto* place = manager->waitingPosition[static_cast<std::size_t>(i)].get())
                setWorldXY(transform(), place->transform().position());
    };
    // Catches a guest already beyond its place. With 10 points and index 2 the place is point 7,
    // so point 8 stops it here, while point 7 itself is handled by the equal test further down.
    if (i >= 0 && p > n - 1 - i) stopAt();
    if (p < n - 1) {
        if (auto* display = guestDisplay.get())
            display->object().transform().localRotation = glm::quat(1, 0, 0, 0);
        // The normal stored with a point serves as the facing from there on. The last point is
        // left out, so the guest keeps the facing it arrived with.
        const glm::vec3 normal = splineFollower->path()->point(point).normal;
        Face({normal.x, normal.y});
    }
    if (p == n - 1 - i) stopAt();
    if (p == n - 1) standInFirst = true;
}

void Guest::Face(glm::vec2 direction) {
    // Kept so that Activate and ChangeColor can apply the same facing again later.
    currentDirection = direction;
    if (auto* animator = guestAnimation.get()) {
        animator->SetFloat("Horizontal", direction.x);
        animator->SetFloat("Vertical", direction.y);
    }
    Mirror(direction.x > 0);
}

void Guest::Mirror(bool mirrored) {
    if (auto* display = guestDisplay.get()) display->flipX = mirrored;
}

void Guest::Sit() {
    // From here lateUpdate holds the picture upright and ShowEmoji uses the seated list and place.
    isInCar = true;
    Mirror(false);
    EnableAnimator();
    if (auto* animator = guestAnimation.get()) {
        animator->SetBool("Sit", true);
        animator->SetBool("Move", false);
    }
    if (auto* display = guestDisplay.get()) display->object().transform().localScale = glm::vec3(seatedScale);
}

void Guest::EnableAnimator() {
    if (auto* animator = guestAnimation.get()) animator->setEnabled(true);
}

void Guest::ApplyColorLook() {
    kerb::engine::Animator* animator = guestAnimation.get();
    const Gameplay* gameplay = Gameplay::HasInstance() ? Gameplay::Instance() : nullptr;
    const ElementArt* art = ElementArt::Of(world());
    // Without an animator or loaded animations the look stays as it was; guestColor has changed
    // all the same.
    if (!animator || !art || !art->guest.animations) return;
    // The fallback name, such as "GuestNone" for ObjectColor::None. It stays in use when there is
    // no guest table or when the lookup throws.
    std::string name = "Guest" + std::string(memberName(guestColor));
    try {
        if (gameplay && gameplay->guestConfig) name = gameplay->guestConfig->GetGuestAnimation(guestColor);
    } catch (const TableError& e) {
        spdlog::error("{}", e.what());
    }
    // An unknown name is logged and the guest keeps the controller it had.
    if (auto controller = art->guest.animations->controller(name))
        animator->setController(std::move(controller));
    else
        spdlog::error("Guest: no animation \"{}\"", name);
}

} // namespace Game::Gameplay::Scripts
