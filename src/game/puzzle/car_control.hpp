// The component of one car. Cars are pooled display nodes: the car park, the garages, the conveyor belts and
// the restore of a saved level take a free object named "Car" from the level's pool, give it a CarInfo and
// switch it on. A car knows its state and look, tests whether its way out is clear, hides its colour while
// it is a mystery car, rides a belt, drives the route round the road into a parking space (or bumps and rolls
// back), takes its guests, pays and drives off.
//
// Its object tree (the "Car" prefab, see car_prefab.hpp): the root carries this component, a Body2D (so the
// colliders below count as the car's own) and the main collider; children hold the place marker, the touch
// area, the guests' entrance point, the upright picture with its stacked slices, the mystery cover and the
// arrow.
#pragma once

#include "engine/anim/animator.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/collision/layers.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/handle.hpp"
#include "engine/pool/poolable.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/routine/routine.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/spline/spline_follower.hpp"
#include "framework/node.hpp"
#include "game/level/car_config.hpp"
#include "game/level/level_records.hpp"
#include "game/puzzle/level_flow.hpp"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace Game::Gameplay::Scripts {

class Cone;
class ConveyorBelt;
class Guest;
class ParkingSpace;
class CarStackView;

class CarControl : public Vandrel::Node, public kerb::engine::Poolable {
  public:
    template <class T> using Handle = kerb::engine::Handle<T>;

    // Logs "car comeback", "trigger" and "onRoad" at those events.
    bool isDebug = false;
    Scripts::CarInfo carInfo;
    // The current route.
    std::vector<glm::vec3> pathNodes;
    Handle<kerb::engine::Animator> carAnimation;
    // Where guests walk to when they board.
    Handle<kerb::engine::Object> carEntrance;
    Handle<kerb::engine::SpriteRenderer> carDisplay;
    Handle<kerb::engine::SpriteRenderer> mysteryCarDisplay;
    // The heading arrow, or the question mark of a hidden mystery car.
    Handle<kerb::engine::SpriteRenderer> arrowDisplay;
    // Cast by the way check; the only collider of the car that raises triggers.
    Handle<kerb::engine::PolygonCollider2D> polygonCollider;
    // Same shape; stays at the start position and keeps the car's place while it is away.
    Handle<kerb::engine::PolygonCollider2D> subCollider;
    Handle<kerb::engine::PolygonCollider2D> touchArea;
    Handle<Scripts::ParkingSpace> parkingSpace;
    // What the way check sees (cars with their place markers, cones, obstacles, garages).
    kerb::engine::LayerMask contactFilter2D = kerb::engine::kAllLayers;
    kerb::engine::LayerMask coneFilter = kerb::engine::kAllLayers;
    // Speed of every path move, in units per second.
    float speed = 12;
    std::int32_t sortingOrderBase = 5000;
    std::int32_t offset = 0;
    // Where the car rolls back to.
    glm::vec2 startPosition{0.0F};
    std::int32_t carSlot = 0;
    // Seat positions on the car picture.
    std::vector<glm::vec2> slotPosition;
    // Seated guests, in seating order.
    std::vector<Handle<Guest>> guests;
    // Guests assigned to the car: seated or walking to it.
    std::int32_t currentGuest = 0;
    // The tap's path move, killed on a collision.
    kerb::engine::TweenRef tweenPath;
    // The shake of a car that was hit.
    kerb::engine::SequenceRef carCollieAnim;
    bool isMove = false;
    bool isGoToParking = false;
    bool inParkingSpace = false;
    bool canInteract = true;
    // The tutorial allows this car before the tutorial is completed.
    bool tutorialTarget = false;
    bool unlockMystery = false;
    bool canDeactivate = false;
    bool ignoreGarage = false;
    bool isLastCar = false;
    bool onRoad = false;
    // How many cars this car stands in the way of, counted 0.2 s after activation.
    std::int32_t carWasBlock = 0;
    // The route ray's last hit on the car park's edge.
    std::optional<kerb::engine::RaycastHit2D> findPathHit;
    std::array<kerb::engine::RaycastHit2D, 5> colliderHit{};
    bool drawGizmos = false;
    kerb::engine::RoutineHandle delayDisableAnimator;
    std::vector<Handle<Cone>> detectedCones;
    Handle<Scripts::ConveyorBelt> conveyorBelt;
    std::unique_ptr<kerb::engine::SplineFollower> follower;

    CarControl() = default;
    ~CarControl() override;

    // --- properties ------------------------------------------------------------------------------------
    [[nodiscard]] kerb::engine::Transform* CarDisplay() const;
    [[nodiscard]] CarSize SizeOfCar() const { return carInfo.carSize; }
    [[nodiscard]] ObjectColor ColorOfCar() const { return carInfo.carColor; }
    [[nodiscard]] Directions CarDirection() const { return carInfo.carDirection; }
    [[nodiscard]] std::int32_t CarSlot() const { return carSlot; }
    [[nodiscard]] std::int32_t CurrentGuest() const { return currentGuest; }
    [[nodiscard]] const Scripts::CarInfo& CarInfo() const { return carInfo; }
    [[nodiscard]] Scripts::ParkingSpace* ParkingSpace() const;
    [[nodiscard]] bool IsLastCar() const { return isLastCar; }

    // --- set-up and look -------------------------------------------------------------------------------
    void SetCarInfo(const Scripts::CarInfo& info);
    void ConveyorSetCarInfo(const Scripts::CarInfo& info, Scripts::ConveyorBelt& belt);
    void Activate() override;
    // Leaves a belt's follower if any, then hides the node.
    void Deactivate() override;
    void onDisable() override;
    void onTakenFromPool() override;
    void UpdateCarDisplay();
    void UpdateOrderSorting();
    void UpdateStartPosition();
    void EnableAnimator();
    void DisableAnimator();
    void EnableMainCollider();
    void DisableMainCollider();
    void ChangeCarColor(ObjectColor color);
    // The record, with the car's current world position written into it.
    Scripts::CarInfo GetCarInfo();

    // --- the way check ---------------------------------------------------------------------------------
    // Whether nothing but cars already driving off stands in the car's way.
    [[nodiscard]] bool CheckCanMove();
    [[nodiscard]] std::vector<CarControl*> GetCarBlock();
    [[nodiscard]] int GetCarBlockNumber();
    // Counts this car in the carWasBlock of every car it stands in the way of.
    void SendBlock();
    void TryUnlockMystery();
    // The reveal without its effect and event, for a restored level.
    void ForceTryUnlockMystery();
    void SetTutorialTarget() { tutorialTarget = true; }
    void SetIgnoreGarage() { ignoreGarage = true; }
    void StopFollow();
    void ContinueFollow();
    void DetectCones();
    [[nodiscard]] bool IsBlockByCone() const;

    // --- journeys --------------------------------------------------------------------------------------
    // The tap on the car.
    void MoveToEntrance();
    // The route up to the road's last point.
    void DrawBeginPath();
    // Reserves the first empty space and adds its entrance and position to the route.
    void GetParkingSpace();
    void CarContinueGoToParkingSpace();
    void CarComeback();
    [[nodiscard]] bool CheckCanEnterParkingLot() const;
    void VipCarMoveToParking();
    // Parks a restored car at once.
    void SetParkingSpace(Scripts::ParkingSpace& space);
    void onTriggerEnter(kerb::engine::Component& other) override;
    // The shake of this car, hit by the car whose transform is given.
    void AnimCollie(kerb::engine::Transform& hitter);

    // --- boarding, payment and departure ---------------------------------------------------------------
    [[nodiscard]] bool CanAddGuestToCar() const { return currentGuest < carSlot; }
    void AddGuestToCar(Guest& guest);
    // Seats a guest that has reached the car.
    void GuestEnterCar(Guest& guest);
    void GuestEnterCarFeedback();
    // The departure of a full car.
    void CarLeaveParking();
    // Seats `qty` guests at once (restore).
    void SetGuestToCar(int qty);

    // --- for the look and the test tool ----------------------------------------------------------------
    // Whether the car is on any move (tap, roll-back, VIP move, departure, belt ride).
    [[nodiscard]] bool IsMoving() const;
    [[nodiscard]] bool IsHiddenMystery() const { return carInfo.isMysteryCar && !unlockMystery; }
    [[nodiscard]] int SeatedGuests() const { return static_cast<int>(guests.size()); }

  private:
    void Initialize();
    void ResetCar();
    void InitOnConveyorBelt(Scripts::ConveyorBelt& belt);
    void OnNodePass(std::size_t point);
    // The end of the tap's path move.
    void arrive();
    void enterSpace();
    // Stops a blocked car where it hit something and rolls it straight back to its place.
    void bump(bool withEffect, CarControl* shaken);
    void endRollBack();
    void endRouteRollBack();
    // Standing in its place again after a roll-back.
    void standAgain();
    // Leaves the belt for the car park: the belt lets it go and the car park counts it on the map; taps
    // come back on unless the VIP move keeps them off.
    void leaveBelt(bool inputOn);
    void leaveBeltFollower();
    void reveal(bool withEffectAndEvent);
    void setArrowShown(bool shown);
    void setArrowPicture(const Picture& picture);
    // The animator plays the controller that the table names for the car's colour and size.
    void playController(const CarConfig& cfg);
    void showLook(bool mirrored);
    void playEffect(std::string_view name, glm::vec3 at);
    void sound(SoundClip clip, float volume = 1.0F);
    // A path move through `route` from where the car stands, turning the car along the travel.
    kerb::engine::TweenRef pathMove(std::vector<glm::vec3> route, bool reversed,
                                    kerb::engine::UpdateKind step);
    kerb::engine::Routine waitAndDeactivate();
    [[nodiscard]] glm::vec2 heading() const;
    [[nodiscard]] const CarConfig* config() const;
    // Visits the forward cast's hits nearest first until `visit` answers false.
    template <class F> void eachCastHit(kerb::engine::LayerMask mask, F&& visit);
    [[nodiscard]] CarStackView* view() const;

    glm::vec3 vipScale_{1.0F};
    // A roll-back, a departure or the VIP move is under way.
    bool movingExtra_ = false;
    kerb::engine::SequenceRef vipMove_;
    kerb::engine::TweenRef routeBack_;
    kerb::engine::TweenRef straightBack_;
    std::unique_ptr<kerb::engine::SplineFollower> retiredFollower_;
};

} // namespace Game::Gameplay::Scripts
