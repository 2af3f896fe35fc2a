// The car's state, set-up, look, way check, mystery reveal and belt ride. Its journeys are in
// car_journey.cpp, its boarding and departure in car_boarding.cpp.
#include "game/puzzle/car_control.hpp"

#include "engine/collision/bodies.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/spline/spline_world.hpp"
#include "engine/tween/tween_system.hpp"
#include "framework/component_extensions.hpp"
#include "game/puzzle/car_art.hpp"
#include "game/puzzle/car_prefab.hpp"
#include "game/puzzle/car_stack_view.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/guest.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"

#include <cmath>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

using kerb::engine::Object;

namespace {

// Headings read from a rotation carry rounding noise; a component this small is taken as exactly 0.
constexpr float kHeadingNoise = 1e-5F;

// Rounds noise out of one heading component. A car turned by 180 degrees can read up.x as about
// 1e-7 where 0 is meant; without this, UpdateCarDisplay's test up.x > 0 would mirror its picture
// at random.
float clean(float v) {
    return std::abs(v) < kHeadingNoise ? 0.0F : v;
}

} // namespace

CarControl::~CarControl() = default;

kerb::engine::Transform* CarControl::CarDisplay() const {
    CarStackView* v = view();
    return v ? &v->object().transform() : nullptr;
}

Scripts::ParkingSpace* CarControl::ParkingSpace() const {
    return parkingSpace.get();
}

// Looked up by name on each call, so it is null when the tree has no child "Picture" or that child
// has no stack view. Callers test for that.
CarStackView* CarControl::view() const {
    Object* picture = object().findChild("Picture");
    return picture ? picture->get<CarStackView>() : nullptr;
}

const CarConfig* CarControl::config() const {
    Gameplay* gameplay = Gameplay::Instance();
    return gameplay ? gameplay->carConfig.get() : nullptr;
}

// The car drives along its local up axis, so this one vector serves the way check, the route ray
// and the animator. An unturned car gives (0, 1).
glm::vec2 CarControl::heading() const {
    const glm::vec3 up = transform().up();
    return {clean(up.x), clean(up.y)};
}

// Three separate sources: isMove covers the tap drive, movingExtra_ the moves that run with isMove
// off, such as the straight roll-back, and the follower a belt ride. A belt car held by StopFollow
// keeps its follower, so the follower is asked whether it is following.
bool CarControl::IsMoving() const {
    return isMove || movingExtra_ || (follower && follower->following());
}

// --- set-up -----------------------------------------------------------------------------------------------

void CarControl::SetCarInfo(const Scripts::CarInfo& info) {
    // The record goes in first because Initialize looks up its rows by it. ResetCar comes last and
    // clears the marks of a journey, ignoreGarage among them, so SetIgnoreGarage has an effect
    // only when called after the set-up.
    carInfo = info;
    Initialize();
    ResetCar();
}

void CarControl::ConveyorSetCarInfo(const Scripts::CarInfo& info, Scripts::ConveyorBelt& belt) {
    carInfo = info;
    InitOnConveyorBelt(belt);
    ResetCar();
}

// Fits the car to its record: angle and arrow come from the heading, seats from the size, collider
// shapes from both. Without a configuration only the position is set. A missing collider row is
// logged and leaves the collider shapes as they were.
void CarControl::Initialize() {
    const CarConfig* cfg = config();
    transform().setPosition(carInfo.carPosition);
    if (!cfg) {
        spdlog::error("car set up without a car configuration");
        return;
    }
    transform().setEulerAngles(cfg->GetCarAngle(carInfo.carDirection));
    playController(*cfg);
    const ColliderConfig* collider = cfg->GetColliderConfig(carInfo.carDirection, carInfo.carSize);
    const Scripts::CarDirection* direction = cfg->GetCarDirection(carInfo.carDirection);
    if (cfg->ShowDirection && direction) setArrowPicture(direction->arrow);
    setArrowShown(cfg->ShowDirection);
    if (arrowDisplay && collider)
        arrowDisplay->object().transform().localPosition = glm::vec3(collider->arrowPosition, 0);
    carSlot = cfg->GetCarSlot(carInfo.carSize);
    slotPosition = cfg->GetCarSlotPosition(carInfo.carSize);
    if (collider) {
        for (auto* c : {polygonCollider.get(), subCollider.get()})
            if (c) c->setPoints(collider->colliderPoint);
        if (touchArea) touchArea->setPoints(collider->touchAreaPoints);
    } else {
        spdlog::error("no collider row for heading {} and size {}", memberName(carInfo.carDirection),
                      memberName(carInfo.carSize));
    }
    // This block must follow the plain arrow set-up above, since it puts the question mark over
    // the arrow picture and shows it even where ShowDirection is off. reveal() undoes both.
    if (carInfo.isMysteryCar) {
        if (Gameplay* gameplay = Gameplay::Instance()) gameplay->hasMysteryCars = true;
        if (mysteryCarDisplay) {
            if (collider) mysteryCarDisplay->sprite = collider->mysteryCarDisplay;
            mysteryCarDisplay->object().setActive(true);
        }
        if (direction) setArrowPicture(direction->question);
        setArrowShown(true);
    }
}

void CarControl::playController(const CarConfig& cfg) {
    const CarInfoConfig* row = cfg.GetCarConfig(carInfo.carColor, carInfo.carSize);
    // With no row for this colour and size the car keeps the controller it already has.
    if (!row) {
        spdlog::error("car table: no CarConfigs row for {} {}", memberName(carInfo.carColor),
                      memberName(carInfo.carSize));
        return;
    }
    if (!carAnimation) return;
    auto controller = CarArt::AnimatorController(world(), row->carAnimation);
    // Set only when it differs, so that setting up a car again in the same colour and size leaves
    // its running animator alone.
    if (carAnimation->controller() != controller) carAnimation->setController(std::move(controller));
}

void CarControl::setArrowPicture(const Picture& picture) {
    if (arrowDisplay) arrowDisplay->sprite = picture;
}

// Puts the car in the state of one standing in its place and ready for a tap. It leaves isLastCar
// and tutorialTarget alone; those are cleared when the car is taken from the pool.
void CarControl::ResetCar() {
    object().setTag("Car");
    isMove = isGoToParking = inParkingSpace = false;
    canInteract = true;
    canDeactivate = false;
    for (auto* c : {polygonCollider.get(), subCollider.get(), touchArea.get()})
        if (c) {
            c->setEnabled(true);
            c->object().setActive(true);
        }
    // A standing car raises no triggers. MoveToEntrance turns them on for the drive, and
    // standAgain or enterSpace turns them off again.
    if (polygonCollider) polygonCollider->raisesTriggers = false;
    currentGuest = 0;
    // The guests are switched off before the list is cleared, as the list is what leads to them
    // here.
    for (const auto& g : guests)
        if (Guest* guest = g.get()) guest->Deactivate();
    guests.clear();
    tweenPath = {};
    pathNodes.clear();
    parkingSpace = {};
    // Only ever switches the arrow on. Where ShowDirection is off, the question mark that
    // Initialize has just shown for a mystery car therefore stays.
    if (const CarConfig* cfg = config(); cfg && cfg->ShowDirection) setArrowShown(true);
    ignoreGarage = unlockMystery = onRoad = false;
    carWasBlock = 0;
}

void CarControl::onTakenFromPool() {
    // A reused car starts as a new one: no marks of its last level, its cover and colliders back.
    isLastCar = false;
    tutorialTarget = false;
    movingExtra_ = false;
    isMove = isGoToParking = inParkingSpace = onRoad = unlockMystery = false;
    carInfo = {};
    guests.clear();
    conveyorBelt = {};
    follower.reset();
    tweenPath = {};
    carCollieAnim = {};
    vipMove_ = {};
    for (auto* c : {polygonCollider.get(), subCollider.get(), touchArea.get()})
        if (c) {
            c->setEnabled(true);
            c->object().setActive(true);
            c->raisesTriggers = false;
        }
    // Phase2 is what showLook reads as the open look; left set, a car reused after parking would
    // appear open in the car park.
    if (carAnimation) carAnimation->SetBool("Phase2", false);
    // A shake cut short can leave the picture off centre, so it is put back on the root.
    if (CarStackView* v = view()) v->object().transform().localPosition = glm::vec3(0.0F);
}

void CarControl::Activate() {
    Gameplay* gameplay = Gameplay::Instance();
    // Cars in the car park stand at the level's scale. The drive sets the scale to 1 at the road,
    // and endRouteRollBack brings this value back.
    transform().localScale = glm::vec3(gameplay ? gameplay->levelScaleFactor : 1.0F);
    Vandrel::Node::Activate();
    // Taken before the first UpdateCarDisplay, which sets the place marker down at startPosition.
    startPosition = glm::vec2(transform().position());
    UpdateCarDisplay();
    tweens()
        .delayedCall(
            0.2F,
            [this] {
                UpdateCarDisplay();
                // Counted after a delay and not at once, because the count casts against the other
                // cars and those switched on just after this one must be there to be hit.
                SendBlock();
            },
            true)
        .setOwner(activityWatch());
    Vandrel::ComponentExtensions::DoAfterSeconds(*this, 0.3F, [this] {
        // The animator goes off once the look has settled. It stays on only for a car that is both
        // in a parking space and moving.
        if (!(inParkingSpace && isMove)) DisableAnimator();
    });
}

void CarControl::Deactivate() {
    // Has to come before the node is hidden, so that the follower no longer moves a car that is
    // off the map.
    leaveBeltFollower();
    Vandrel::Node::Deactivate();
}

void CarControl::onDisable() {
    tweenPath.kill();
    carCollieAnim.kill();
    vipMove_.kill();
    // Also stops a pending DisableAnimator routine, so the car goes back with its animator on.
    EnableAnimator();
    Vandrel::Node::onDisable();
}

// --- look -------------------------------------------------------------------------------------------------

void CarControl::UpdateCarDisplay() {
    if (!object().activeInHierarchy()) return;
    // The marker is a child of the car and would travel with it. Setting its world position on
    // each update holds it at the start, which keeps the place taken while the car is away.
    if (subCollider) subCollider->object().transform().setPosition(glm::vec3(startPosition, 0));
    CarStackView* v = view();
    // A world rotation of identity cancels the turn of the root: the picture stays upright, and
    // the heading shows through the animator values and the look instead.
    if (v) v->object().transform().setRotation(glm::quat(1, 0, 0, 0));
    const glm::vec2 up = heading();
    if (carAnimation) {
        carAnimation->SetFloat("Horizontal", up.x);
        carAnimation->SetFloat("Vertical", up.y);
    }
    showLook(up.x > 0);
}

void CarControl::showLook(bool mirrored) {
    CarStackView* v = view();
    if (!v) return;
    CarStackView::Look look;
    if (carAnimation && carAnimation->controller()) look.controller = carAnimation->controller()->name();
    // The mystery test comes first, so a hidden car shows its cover whatever Phase2 says.
    look.mode = IsHiddenMystery()                                 ? CarStackView::Mode::Mystery
                : carAnimation && carAnimation->GetBool("Phase2") ? CarStackView::Mode::Open
                                                                  : CarStackView::Mode::Closed;
    look.heading = transform().eulerAngles().z;
    look.mirrored = mirrored;
    v->Show(look);
    UpdateOrderSorting();
}

// Lower cars draw in front. With base 5000 and offset 0, a car at y = 2.5 gets 4997.5, cut to
// 4997, and one at y = -1.5 gets 5001. Cars at 2.5 and 2.2 both get 4997, and the second value,
// -2.5 against -2.2, tells them apart.
void CarControl::UpdateOrderSorting() {
    const float y = transform().position().y;
    const int order = static_cast<int>(static_cast<float>(sortingOrderBase) - y - static_cast<float>(offset));
    // The order is whole units of height: of two cars within a unit of each other, the lower still
    // draws over the higher.
    if (CarStackView* v = view()) v->SetOrder(order, -y);
}

void CarControl::UpdateStartPosition() {
    startPosition = glm::vec2(transform().position());
    if (subCollider) subCollider->object().transform().setPosition(glm::vec3(startPosition, 0));
}

void CarControl::EnableAnimator() {
    // Without this, a DisableAnimator routine still waiting for a transition would switch the
    // animator off again a few frames later.
    delayDisableAnimator.stop();
    if (carAnimation) carAnimation->setEnabled(true);
}

void CarControl::DisableAnimator() {
    delayDisableAnimator.stop();
    if (!carAnimation || !object().activeInHierarchy()) return;
    // The car is passed as a parameter, not captured: a captured value lives in the lambda object,
    // which may be gone when the routine resumes, while a parameter is kept in the routine itself.
    // The animator handle is tested again after the wait because frames have passed.
    delayDisableAnimator = kerb::engine::startRoutine(*this, [](CarControl* self) -> kerb::engine::Routine {
        while (self->carAnimation && self->carAnimation->isInTransition())
            co_await kerb::engine::nextFrame();
        if (self->carAnimation) self->carAnimation->setEnabled(false);
    }(this));
}

void CarControl::EnableMainCollider() {
    if (polygonCollider) polygonCollider->setEnabled(true);
}

void CarControl::DisableMainCollider() {
    if (polygonCollider) polygonCollider->setEnabled(false);
}

void CarControl::ChangeCarColor(ObjectColor color) {
    // The colour must be in the record before playController, which picks the row by it.
    // UpdateCarDisplay then hands the new controller's name to the stacked picture.
    EnableAnimator();
    carInfo.carColor = color;
    if (const CarConfig* cfg = config()) playController(*cfg);
    UpdateCarDisplay();
}

Scripts::CarInfo CarControl::GetCarInfo() {
    // Only the position needs writing here: ChangeCarColor and leaveBelt keep the colour and the
    // area in the record up to date themselves.
    carInfo.carPosition = transform().position();
    return carInfo;
}

void CarControl::setArrowShown(bool shown) {
    if (arrowDisplay) arrowDisplay->object().setActive(shown);
}

// --- the way check ----------------------------------------------------------------------------------------

template <class F> void CarControl::eachCastHit(kerb::engine::LayerMask mask, F&& visit) {
    auto* physics = world().findSystem<kerb::engine::Physics2D>();
    if (!physics || !polygonCollider) return;
    const glm::vec2 up = heading();
    std::size_t count = physics->shapeCast(*polygonCollider, up, kerb::engine::Physics2D::kUnlimited, mask,
                                           std::span<kerb::engine::RaycastHit2D>(colliderHit));
    auto visitAll = [&](std::span<const kerb::engine::RaycastHit2D> hits) {
        for (const auto& hit : hits)
            if (!visit(hit)) return false;
        return true;
    };
    if (!visitAll(std::span(colliderHit.data(), count))) return;
    // The buffer filled up with hits that let the car by: what lies beyond them still counts, or a way
    // called clear could be hit.
    if (count == colliderHit.size()) {
        const auto all = physics->shapeCast(*polygonCollider, up, kerb::engine::Physics2D::kUnlimited, mask);
        if (all.size() > count) visitAll(std::span(all).subspan(count));
    }
}

namespace {

// A car that neither drives to a space nor is on the road stands in the way.
CarControl* standingCar(const kerb::engine::RaycastHit2D& hit) {
    CarControl* car = hit.collider->object().getInParent<CarControl>();
    return car && !car->isGoToParking && !car->onRoad ? car : nullptr;
}

} // namespace

bool CarControl::CheckCanMove() {
    bool clear = true;
    eachCastHit(contactFilter2D, [&](const kerb::engine::RaycastHit2D& hit) {
        const kerb::engine::Collider2D& c = *hit.collider;
        // Must come before the next test, which would count the garage as an obstacle. The cast
        // goes on past the garage, so a car standing beyond it still blocks.
        if (c.compareTag("Garage") && ignoreGarage) return true;
        if (c.compareTag("Garage") || c.compareTag("CarObstacle")) {
            // A hit that belongs to no car blocks as well. Only a car that is driving to a space
            // or is on the road is passed over.
            clear = false;
        } else if (!c.object().getInParent<CarControl>() || standingCar(hit)) {
            clear = false;
        }
        return clear;
    });
    return clear;
}

std::vector<CarControl*> CarControl::GetCarBlock() {
    std::vector<CarControl*> out;
    eachCastHit(contactFilter2D, [&](const kerb::engine::RaycastHit2D& hit) {
        // Garages and obstacles are skipped, so an empty list does not mean a clear way;
        // CheckCanMove answers that.
        if (hit.collider->compareTag("Garage") || hit.collider->compareTag("CarObstacle")) return true;
        if (CarControl* car = standingCar(hit)) out.push_back(car);
        return true;
    });
    return out;
}

int CarControl::GetCarBlockNumber() {
    return static_cast<int>(GetCarBlock().size());
}

void CarControl::SendBlock() {
    // Adds one to each standing car ahead. If two cars face the same third one, the third ends
    // with a count of 2. The counts add up, so a second call without a ResetCar in between would
    // count this car twice.
    for (CarControl* car : GetCarBlock())
        car->carWasBlock += 1;
}

void CarControl::DetectCones() {
    // The list is a snapshot for IsBlockByCone, which casts nothing itself. A cone switched off
    // later drops out of its answer through the activity test, but a cone that appears later needs
    // a new call here.
    detectedCones.clear();
    eachCastHit(coneFilter, [&](const kerb::engine::RaycastHit2D& hit) {
        if (hit.collider->compareTag("CarObstacle"))
            if (Cone* cone = hit.collider->object().get<Cone>())
                detectedCones.push_back(cone->handle<Cone>());
        return true;
    });
}

bool CarControl::IsBlockByCone() const {
    return std::ranges::any_of(detectedCones,
                               [](const Handle<Cone>& c) { return c && c->object().activeInHierarchy(); });
}

// --- mystery reveal ---------------------------------------------------------------------------------------

void CarControl::TryUnlockMystery() {
    reveal(true);
}

void CarControl::ForceTryUnlockMystery() {
    reveal(false);
}

void CarControl::reveal(bool withEffectAndEvent) {
    // A covered car is revealed only once its way out is clear. A second call does nothing,
    // because unlockMystery ends IsHiddenMystery.
    if (!IsHiddenMystery() || !CheckCanMove()) return;
    // Set before UpdateCarDisplay below, which would otherwise choose the mystery look once more.
    unlockMystery = true;
    if (withEffectAndEvent) playEffect(RevealEffectName, transform().position() + glm::vec3(0, 1, 0));
    if (mysteryCarDisplay) mysteryCarDisplay->object().setActive(false);
    if (const CarConfig* cfg = config()) {
        if (const Scripts::CarDirection* direction = cfg->GetCarDirection(carInfo.carDirection))
            setArrowPicture(direction->arrow);
        // Initialize showed the question mark even where directions are off; with the reveal it
        // has no more to say there.
        if (!cfg->ShowDirection) setArrowShown(false);
    }
    UpdateCarDisplay();
    if (withEffectAndEvent)
        if (GameEvents* events = GameEvents::Instance()) events->OnMysteryCarDiscovered();
}

void CarControl::playEffect(std::string_view name, glm::vec3 at) {
    Gameplay* gameplay = Gameplay::Instance();
    kerb::engine::ObjectPool* pool =
        gameplay ? gameplay->pooler : world().findSystem<kerb::engine::ObjectPool>();
    if (!pool) return;
    Object* effect = pool->get(name);
    if (!effect) return;
    // Placed before it is switched on, so that it does not start where it was last used.
    effect->transform().setPosition(at);
    effect->setActive(true);
    if (auto* ps = effect->get<kerb::engine::ParticleSystem>()) ps->Play();
}

// --- belts ------------------------------------------------------------------------------------------------

void CarControl::InitOnConveyorBelt(Scripts::ConveyorBelt& belt) {
    // Goes first because it sets the position and angle from the record; the follower and the
    // identity rotation at the end then replace them for the ride.
    Initialize();
    conveyorBelt = belt.handle<Scripts::ConveyorBelt>();
    // The follower put aside by leaveBeltFollower is freed here, when its callback is long over.
    retiredFollower_.reset();
    follower = std::make_unique<kerb::engine::SplineFollower>(
        world().system<kerb::engine::SplineWorld>().followers());
    follower->setPath(belt.splineComputer);
    follower->onPosition([this](const glm::vec3& p) {
        transform().setPosition({p.x, p.y, transform().position().z});
        // A riding car's place is where it rides: its place marker goes with it, or it would stay at the
        // belt's start and block the cars let out after it.
        UpdateStartPosition();
        UpdateCarDisplay();
    });
    follower->onNode([this](std::size_t point) { OnNodePass(point); });
    follower->setSpeed(belt.ConveyorInfo().conveyorSpeedFactor);
    follower->start(0);
    // Overrides the angle of the record: a riding car faces straight up, heading (0, 1), and will
    // leave the belt that way.
    transform().setRotation(glm::quat(1, 0, 0, 0));
}

void CarControl::OnNodePass(std::size_t /*point*/) {
    // The belt is told first, since Deactivate clears conveyorBelt on its way through
    // leaveBeltFollower.
    if (Scripts::ConveyorBelt* belt = conveyorBelt.get()) belt->OnCarDeactivate();
    Deactivate();
}

void CarControl::leaveBeltFollower() {
    if (follower) {
        follower->stop();
        follower->onNode({});
        follower->onPosition({});
        // It may be the follower whose callback is running: it is freed on the car's next set-up instead.
        retiredFollower_ = std::move(follower);
    }
    conveyorBelt = {};
}

void CarControl::StopFollow() {
    // Keeps the follower and its callbacks, so ContinueFollow can resume the ride.
    // leaveBeltFollower is the final form.
    if (follower) follower->stop();
}

void CarControl::ContinueFollow() {
    // A car that has set off from its belt stays on its way.
    if (follower && conveyorBelt && !isMove && !movingExtra_ && !isGoToParking) follower->resume();
}

} // namespace Game::Gameplay::Scripts
