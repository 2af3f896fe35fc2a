// The car's journeys: the tap move out of the car park and round the road into a space, the bump and
// roll-back of a blocked car, the collisions that cause them, the VIP booster's move and the direct parking
// of a restored car.
#include "data/profile.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/puzzle/boundary.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/car_park_layers.hpp"
#include "game/puzzle/car_park_tuning.hpp"
#include "game/puzzle/car_prefab.hpp"
#include "game/puzzle/car_stack_view.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/puzzle/player_controller.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

using kerb::engine::Object;
using kerb::engine::UpdateKind;

namespace {

// Length of the route ray from the car to the car park's edge.
constexpr float kRouteRayLength = 30;

ParkingLotManager* lot() {
    return ParkingLotManager::Instance();
}

void setInput(bool on) {
    if (PlayerController* pc = PlayerController::Instance()) pc->canControl = on;
}

glm::vec3 positionOf(const kerb::engine::Handle<Object>& o) {
    return o ? o->transform().position() : glm::vec3(0.0F);
}

} // namespace

void CarControl::sound(SoundClip clip, float volume) {
    LevelFlow::Of(world()).PlaySound(clip, transform().position(), volume);
}

// The speed is in units per second, so a route of 24 units at speed 12 takes 2 seconds however
// many nodes it has. The opposite vector for a reversed move keeps the car facing against its
// travel, so it backs along the route instead of turning round.
kerb::engine::TweenRef CarControl::pathMove(std::vector<glm::vec3> route, bool reversed, UpdateKind step) {
    auto& t = transform();
    kerb::engine::PathOrientation orientation;
    orientation.up = reversed ? glm::vec2(-1, 0) : glm::vec2(1, 0);
    orientation.apply = [this](float degrees) { transform().setEulerAngles({0, 0, degrees}); };
    auto move = tweens().path([&t] { return t.position(); }, [&t](const glm::vec3& p) { t.setPosition(p); },
                              std::move(route), speed, std::move(orientation));
    move.setSpeedBased(true).setUpdate(step).setOwner(activityWatch());
    // The root moves and turns on each step, so the upright picture, the place marker and the draw
    // order have to be brought back into line each time.
    move.onUpdate([this] { UpdateCarDisplay(); });
    return move;
}

// --- the tap move ---------------------------------------------------------------------------------------

void CarControl::MoveToEntrance() {
    // The tap sends off a blocked car as well. With a clear way it reserves a space and takes the
    // whole route at once; otherwise it drives the same first part with no space reserved, until a
    // collision sends it back through bump() or arrive() decides at the end.
    if (!kerb::data::Profile::TutorialCompleted() && !tutorialTarget) return;
    if (IsHiddenMystery()) return;
    // Both the roll-back target and the place marker use this, so it is taken before the car
    // moves.
    startPosition = glm::vec2(transform().position());
    carCollieAnim.kill();
    // A shake killed halfway leaves the picture displaced from the root, and it would drive off
    // like that.
    if (CarStackView* v = view()) v->object().transform().localPosition = glm::vec3(0.0F);
    ParkingLotManager* park = lot();
    // The answer is used as "there is room": on false the car stays where it is and the player
    // gets the car park's message.
    if (!park || !park->ParkingLotIsEmpty()) {
        if (park) park->SendParkingMessage();
        return;
    }
    if (conveyorBelt) {
        // The ride must stop before the path move starts, or both would set the position. Belts
        // and input stay off until leaveBelt or standAgain turns the input on again.
        StopFollow();
        setInput(false);
        park->StopAllConveyorBelt();
    }
    canInteract = false;
    // Comes before GetParkingSpace, which adds the last two points to the route; this call clears
    // the list.
    DrawBeginPath();
    if (CheckCanMove()) {
        // From here other cars' way checks pass over this car, and its own collisions with cars,
        // obstacles and garages no longer turn it back.
        isGoToParking = true;
        if (subCollider) subCollider->setEnabled(false);
        if (touchArea) touchArea->setEnabled(false);
        // A car under way must not match the "Car" tag that onTriggerEnter looks for, or another
        // car would bump into it.
        object().setTag("Untagged");
        GetParkingSpace();
        sound(SoundClip::Car_run);
        park->CheckMysteryCarInParking();
    }
    setArrowShown(false);
    isMove = true;
    if (Gameplay* gameplay = Gameplay::Instance()) {
        gameplay->RecheckMovingCars();
        gameplay->AddMovingCar(*this);
    }
    if (!kerb::data::Profile::TutorialCompleted()) LevelFlow::Of(world()).TutorialGetHandPosition();
    EnableAnimator();
    // Swept from here on: the first trigger step hears everything the car already touches, as the way
    // check saw it.
    if (polygonCollider) polygonCollider->raisesTriggers = true;
    // Moves in the fixed step, where the legs started after arrive() use the normal one; this is
    // the leg that relies on triggers to stop it.
    tweenPath = pathMove(pathNodes, false, UpdateKind::Fixed);
    tweenPath.onComplete([this] { arrive(); });
}

// Builds the points from the car to its edge of the car park and on along that edge's own nodes. A
// car at (2, 3) with heading (0, 1) and an edge at y = 10 gets (2, 3), (2, 10) and then the nodes.
// If the ray meets nothing, the route holds only the car's own position.
void CarControl::DrawBeginPath() {
    pathNodes.clear();
    findPathHit.reset();
    const glm::vec3 at = transform().position();
    pathNodes.push_back(at);
    auto* physics = world().findSystem<kerb::engine::Physics2D>();
    if (!physics) return;
    const auto mask = physics->layers().mask(CarParkLayers::Boundary);
    findPathHit = physics->raycast(glm::vec2(at), heading(), kRouteRayLength, mask);
    if (!findPathHit) {
        spdlog::error("car at ({}, {}): its route ray meets no edge of the car park", at.x, at.y);
        return;
    }
    pathNodes.emplace_back(findPathHit->point, 0);
    if (const Boundary* edge = findPathHit->collider->object().get<Boundary>())
        for (const auto& node : edge->NodePathBoundary())
            if (node) pathNodes.push_back(node->transform().position());
}

void CarControl::GetParkingSpace() {
    ParkingLotManager* park = lot();
    Scripts::ParkingSpace* space = park ? park->GetParkingSpace() : nullptr;
    parkingSpace = space ? space->handle<Scripts::ParkingSpace>() : Handle<Scripts::ParkingSpace>();
    if (!space) return;
    // Marked at reservation, not at arrival, so that a car tapped while this one is still driving
    // is not given the same space.
    space->ChangeSpaceStatus(ParkingSpaceStatus::Busy);
    pathNodes.push_back(positionOf(space->entrance));
    pathNodes.push_back(space->transform().position());
}

bool CarControl::CheckCanEnterParkingLot() const {
    // A car with a reservation may enter even when its own space was the last one free.
    if (parkingSpace) return true;
    ParkingLotManager* park = lot();
    return park && park->ParkingLotIsEmpty();
}

// A car with a reserved space has driven the whole route and parks. One without stands at the end
// of the road part: it goes back if there is no room, and otherwise reserves a space now and
// drives a second leg.
void CarControl::arrive() {
    tweenPath = {};
    if (isGoToParking) {
        enterSpace();
        return;
    }
    if (!CheckCanEnterParkingLot()) {
        CarComeback();
        return;
    }
    // Nothing stopped the blocked car: it carries on to the first empty space.
    isGoToParking = true;
    if (subCollider) subCollider->setEnabled(false);
    if (touchArea) touchArea->setEnabled(false);
    object().setTag("Untagged");
    if (carAnimation) carAnimation->SetBool("Phase2", true);
    // The first part has been driven, so the new route holds just the entrance and the position of
    // the space.
    pathNodes.clear();
    GetParkingSpace();
    if (ParkingLotManager* park = lot()) park->CheckMysteryCarInParking();
    CarContinueGoToParkingSpace();
}

void CarControl::CarContinueGoToParkingSpace() {
    tweenPath = pathMove(pathNodes, false, UpdateKind::Normal);
    tweenPath.onComplete([this] {
        tweenPath = {};
        enterSpace();
    });
}

void CarControl::enterSpace() {
    // A belt car that reached its space without crossing the road has left its belt all the same.
    if (conveyorBelt) leaveBelt(true);
    isMove = false;
    DisableMainCollider();
    if (polygonCollider) polygonCollider->raisesTriggers = false;
    // Called while inParkingSpace is still false; the VIP move keeps the same order.
    if (ParkingLotManager* park = lot()) park->CarEnterParking(*this);
    inParkingSpace = true;
    EnableAnimator();
    UpdateCarDisplay();
}

void CarControl::CarComeback() {
    if (isDebug) spdlog::info("car comeback");
    EnableAnimator();
    // Points A, B, C are driven as C, B, A, ending where the car stood at the tap. isMove stays
    // true on the way, so an obstacle can still stop the car, and bump() then ends this move too.
    std::vector<glm::vec3> back(pathNodes.rbegin(), pathNodes.rend());
    routeBack_ = pathMove(std::move(back), true, UpdateKind::Normal);
    routeBack_.onComplete([this] { endRouteRollBack(); });
}

void CarControl::endRouteRollBack() {
    routeBack_ = {};
    isMove = false;
    onRoad = false;
    // Back in its place as it stood: its size, its place marker and its arrow.
    Gameplay* gameplay = Gameplay::Instance();
    // The road trigger had set the scale to 1.
    transform().localScale = glm::vec3(gameplay ? gameplay->levelScaleFactor : 1.0F);
    if (subCollider) {
        // Both steps are needed: the road trigger switches the marker's object off, and the edge
        // trigger disables its collider.
        subCollider->object().setActive(true);
        subCollider->setEnabled(true);
    }
    standAgain();
}

void CarControl::standAgain() {
    canInteract = true;
    if (const CarConfig* cfg = config(); cfg && cfg->ShowDirection) setArrowShown(true);
    // Standing again, the car must not hear cars that drive into it; the moving car handles the
    // hit.
    if (polygonCollider) polygonCollider->raisesTriggers = false;
    // A belt car back in its place on the belt: the belts and taps go on.
    if (conveyorBelt) {
        if (ParkingLotManager* park = lot()) park->ContinueAllConveyorBelt();
        setInput(true);
    }
    UpdateCarDisplay();
    DisableAnimator();
}

// --- collisions ---------------------------------------------------------------------------------------

void CarControl::onTriggerEnter(kerb::engine::Component& other) {
    auto* collider = dynamic_cast<kerb::engine::Collider2D*>(&other);
    if (!collider) return;
    if (collider->compareTag("CarObstacle")) {
        // A car with a reserved space drives on, as its way was found clear at the tap.
        if (isMove && !isGoToParking) bump(true, nullptr);
        return;
    }
    if (collider->compareTag("Car")) {
        if (!isMove || isGoToParking || onRoad) return;
        if (isDebug) spdlog::info("trigger");
        CarControl* hit = collider->object().getInParent<CarControl>();
        // A hit car that is itself leaving for a space is no obstacle.
        if (!hit || hit->isGoToParking) return;
        bump(true, hit);
        return;
    }
    if (collider->compareTag("Garage")) {
        // A car on its way to a reserved space is never stopped by a garage: its space would stay taken.
        if (!ignoreGarage && !isGoToParking) bump(false, nullptr);
        return;
    }
    if (collider->compareTag("Road")) {
        // A car that has neither a reservation nor room to get one is about to come back, so it
        // keeps its place marker, its scale and its belt.
        if (!CheckCanEnterParkingLot()) return;
        if (subCollider) subCollider->object().setActive(false);
        transform().localScale = glm::vec3(1.0F);
        if (conveyorBelt) leaveBelt(true);
        if (isGoToParking && carAnimation) carAnimation->SetBool("Phase2", true);
        return;
    }
    if (collider->compareTag("Boundary") && isMove) {
        // Past the edge the marker stops blocking the way of others. onRoad then makes this car
        // ignore other cars, and their way checks ignore it.
        if (subCollider) subCollider->setEnabled(false);
        if (!conveyorBelt) {
            onRoad = true;
            if (isDebug) spdlog::info("onRoad");
        }
    }
}

void CarControl::bump(bool withEffect, CarControl* shaken) {
    // With isMove off, a further obstacle or car touched on the way back does not start a second
    // bump. movingExtra_ keeps IsMoving true until endRollBack.
    isMove = false;
    movingExtra_ = true;
    sound(SoundClip::Car_hit);
    if (withEffect) {
        const glm::vec2 up = heading();
        playEffect(HitEffectName,
                   transform().position() + glm::vec3(up, 0) * (static_cast<float>(carSlot) / 10.0F));
    }
    // Any path move still running would set the position against the roll-back below.
    tweenPath.kill();
    tweenPath = {};
    routeBack_.kill();
    straightBack_.kill();
    if (shaken) shaken->AnimCollie(transform());
    auto& t = transform();
    straightBack_ =
        tweens().to<glm::vec3>([&t] { return t.position(); }, [&t](const glm::vec3& p) { t.setPosition(p); },
                               glm::vec3(startPosition, 0), CarParkTuning::Of(world()).rollBackSpeed);
    straightBack_.setSpeedBased(true).setOwner(activityWatch());
    straightBack_.onUpdate([this] { UpdateCarDisplay(); });
    straightBack_.onComplete([this] { endRollBack(); });
}

void CarControl::endRollBack() {
    straightBack_ = {};
    movingExtra_ = false;
    standAgain();
}

void CarControl::AnimCollie(kerb::engine::Transform& hitter) {
    // A car that has set off cannot be shaken, nor can one on a belt.
    if (!canInteract || carInfo.carArea == CarArea::InConveyorBelt) return;
    CarStackView* v = view();
    if (!v) return;
    auto& picture = v->object().transform();
    // Both ends are absolute world positions. For a car at (2, 3) hit by one driving right, the
    // picture goes to (2.1, 3) and back in 0.2 seconds. A second hit may start in mid-shake and
    // still ends at home. Only the picture moves, so the colliders stay put.
    const glm::vec3 home(startPosition, 0);
    const glm::vec3 away = home + hitter.up() * 0.1F;
    auto get = [&picture] { return picture.position(); };
    auto set = [&picture](const glm::vec3& p) { picture.setPosition(p); };
    carCollieAnim.kill();
    carCollieAnim = tweens().sequence();
    carCollieAnim.append(tweens().to<glm::vec3>(get, set, away, 0.1F));
    carCollieAnim.append(tweens().to<glm::vec3>(get, set, home, 0.1F));
    carCollieAnim.setOwner(activityWatch());
}

void CarControl::leaveBelt(bool inputOn) {
    // Fetched before leaveBeltFollower, which clears the handle; the belt still has to be told
    // below.
    Scripts::ConveyorBelt* belt = conveyorBelt.get();
    leaveBeltFollower();
    // Written before the belt and the car park hear of the car, so that both find a record that
    // says it is on the map.
    carInfo.carArea = CarArea::OnMap;
    if (belt) belt->CarLeaveConveyorBelt(*this);
    if (inputOn) setInput(true);
    // Off its belt it is a car of the car park's, until it arrives in its space.
    if (ParkingLotManager* park = lot()) park->AddMoreCarToGame(*this);
}

// --- the VIP move and direct parking
// -------------------------------------------------------------------------

void CarControl::VipCarMoveToParking() {
    // Flies the car straight to the VIP space. It needs no route and no way check, so a blocked
    // car can go too; only a hidden mystery car is refused.
    if (IsHiddenMystery()) {
        LevelFlow::Of(world()).ShowMessage("Unable to interact with mysterious car", 1.5F);
        return;
    }
    // Input stays off until the VIP car is parked.
    if (conveyorBelt) leaveBelt(false);
    ParkingLotManager* park = lot();
    Scripts::ParkingSpace* vip = park ? park->vipParkingSpace.get() : nullptr;
    vipScale_ = transform().localScale;
    object().setTag("Untagged");
    // With all its colliders off the car crosses the others in flight without raising or causing a
    // trigger.
    for (auto* c : {subCollider.get(), polygonCollider.get(), touchArea.get()})
        if (c) c->setEnabled(false);
    setArrowShown(false);
    // Takes the car out of other cars' way checks for the flight.
    isGoToParking = true;
    parkingSpace = vip ? vip->handle<Scripts::ParkingSpace>() : Handle<Scripts::ParkingSpace>();
    if (vip) vip->currentStatus = ParkingSpaceStatus::Busy;
    EnableAnimator();
    movingExtra_ = true;

    auto& t = transform();
    auto& m = tweens();
    auto scaleTo = [&m, &t](glm::vec3 to, float seconds) {
        return m.to<glm::vec3>([&t] { return t.localScale; }, [&t](const glm::vec3& s) { t.localScale = s; },
                               to, seconds);
    };
    // The four steps run one after another for 0.25 + 0.25 + 0.5 + 0.5 = 1.5 seconds. A car at
    // scale 0.5 grows to 0.6 and ends at 1. The open look comes when the growing is done.
    auto grow = scaleTo(vipScale_ * 1.2F, 0.25F);
    grow.onComplete([this] {
        if (carAnimation) carAnimation->SetBool("Phase2", true);
    });
    auto turn = m.rotate([&t] { return t.eulerAngles(); }, [&t](const glm::vec3& e) { t.setEulerAngles(e); },
                         {0, 0, 50}, 0.25F);
    // Without a VIP space the target is the car's own position, so the sequence still runs to its
    // end and gives the input back.
    const glm::vec3 target = vip ? vip->transform().position() : t.position();
    auto fly = m.to<glm::vec3>([&t] { return t.position(); }, [&t](const glm::vec3& p) { t.setPosition(p); },
                               target, 0.5F);
    vipMove_ = m.sequence();
    vipMove_.append(grow).append(turn).append(fly).append(scaleTo(glm::vec3(1.0F), 0.5F));
    vipMove_.setOwner(activityWatch());
    // Does the work of UpdateCarDisplay for the flight, but mirrors at a heading of exactly 0 as
    // well. After the turn to 50 degrees up.x is about -0.77, so the picture is not mirrored.
    vipMove_.onUpdate([this] {
        if (CarStackView* v = view()) v->object().transform().setRotation(glm::quat(1, 0, 0, 0));
        const glm::vec2 up = heading();
        if (carAnimation) {
            carAnimation->SetFloat("Horizontal", up.x);
            carAnimation->SetFloat("Vertical", up.y);
        }
        showLook(up.x >= 0);
    });
    vipMove_.onComplete([this] {
        vipMove_ = {};
        // Cleared before the car park is told, so the car no longer counts as moving when
        // CarEnterParking runs.
        movingExtra_ = false;
        ParkingLotManager* lotNow = lot();
        if (lotNow) lotNow->CarEnterParking(*this);
        inParkingSpace = true;
        if (lotNow) lotNow->ChangeParkingLotCoverStatus(false);
        if (PlayerController* pc = PlayerController::Instance()) {
            pc->canControl = true;
            pc->uiInteractable = true;
        }
        if (lotNow) lotNow->CheckMysteryCarInParking();
        DisableAnimator();
    });
}

// Reaches the parked state without a journey: space taken, colliders and arrow off, open look. The
// position is not set here, only the angle, which is relative to the parent.
void CarControl::SetParkingSpace(Scripts::ParkingSpace& space) {
    parkingSpace = space.handle<Scripts::ParkingSpace>();
    space.ChangeSpaceStatus(ParkingSpaceStatus::Busy);
    inParkingSpace = true;
    for (auto* c : {polygonCollider.get(), subCollider.get(), touchArea.get()})
        if (c) c->setEnabled(false);
    object().setTag("Untagged");
    transform().setLocalEulerAngles({0, 0, CarParkTuning::Of(world()).parkedAngle});
    setArrowShown(false);
    if (carAnimation) carAnimation->SetBool("Phase2", true);
    EnableAnimator();
}

} // namespace Game::Gameplay::Scripts
