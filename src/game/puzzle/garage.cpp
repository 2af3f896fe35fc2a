/*
 * Lets queued cars out of a garage one at a time. Each frame, while cars are left and the check is
 * on, update asks whether the last car has gone and the exit is free; MoveCar then takes a pooled
 * car, gives it the front record and has RollOut tween it to the exit. A release turns off both
 * the check and tap input, and the tween's callbacks bring them back. The queue lives in the
 * record behind garageInfo and is shortened in place, so the light and the count are redrawn from
 * it after each release.
 */
#include "game/puzzle/garage.hpp"

#include "engine/collision/collider2d.hpp"
#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "framework/component_extensions.hpp"
#include "framework/text.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/car_prefab.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/guest_element_art.hpp"
#include "game/puzzle/guest_element_pool.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/player_controller.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <stdexcept>

namespace Game::Gameplay::Scripts {

namespace {

// How far ahead of the door the exit check looks.
constexpr float exitCheckDistance = 2.5F;
// The roll-out: the car grows out of the garage to its exit place.
constexpr float rollOutTime = 0.25F;
// After the car has reached its exit place the check waits this long (game time) before it looks again.
constexpr float recheckDelay = 0.1F;

// One flag shared by all garages, not a counter: the last call wins, which is why RestoreTapInput
// looks at the other garages first.
void setTapInput(bool on) {
    if (PlayerController* pc = PlayerController::Instance()) pc->canControl = on;
}

} // namespace

std::optional<std::string_view> GaragePoolName(Directions heading) {
    switch (heading) {
    case Directions::Top:
        return "GarageTop";
    case Directions::TopLeft:
        return "GarageTopLeft";
    case Directions::Left:
        return "GarageLeft";
    case Directions::Right:
        return "GarageRight";
    case Directions::TopRight:
        return "GarageTopRight";
    default:
        return std::nullopt;
    }
}

// Clears what the previous use left behind. Pointing back at the garage's own record drops the old
// level's record, which may no longer exist.
void Garage::onTakenFromPool() {
    rollOut_.kill();
    garageInfo = &ownInfo_;
    canCheck = true;
    prevCar = {};
    for (auto* exit : {entrance4Slot.get(), entrance10Slot.get()})
        if (exit) exit->setEnabled(false);
}

// Only the pointer is set here, but the count and the light below read through it, so it has to
// come first.
void Garage::SetGarageInfo(GarageInfo& info) {
    garageInfo = &info;
    transform().setPosition(info.garagePosition);
    // Heading n is turned n x 45 degrees anticlockwise from straight up; the pictures stay upright.
    transform().setEulerAngles({0, 0, 45.0F * static_cast<float>(info.direction)});
    // Has to follow the turn above, which carries these parts round with the garage.
    if (auto* upright = uprightParts.get()) upright->transform().setRotation(glm::quat(1, 0, 0, 0));
    const ElementArt* art = ElementArt::Of(world());
    // Without art the iterator is only a placeholder; the condition tests art first, so it is
    // never compared or read.
    if (const auto look = art ? art->garages.find(info.direction)
                              : std::map<Directions, ElementArt::GarageLook>::const_iterator();
        art && look != art->garages.end()) {
        if (auto* lamp = lightDisplay.get())
            lamp->transform().localPosition = glm::vec3(look->second.lamp, 0);
        if (auto* count = carCount.get()) {
            count->transform().localPosition = glm::vec3(look->second.plate, 0);
            if (auto* t = count->object().get<kerb::engine::TextRenderer>()) t->fontSize = art->plateSize.y;
        }
    }
    for (auto* exit : {entrance4Slot.get(), entrance10Slot.get()})
        if (exit) exit->setEnabled(false);
    ShowCount();
    // Reads the position set above, so it cannot move ahead of it.
    UpdateOrderSorting();
    UpdateLight();
}

void Garage::UpdateLight() {
    kerb::engine::SpriteRenderer* lamp = lightDisplay.get();
    if (!lamp) return;
    // Tested before front() is read below, which an empty queue does not have. After the last
    // release this turns the lamp off.
    if (garageInfo->cars.empty()) {
        lamp->object().setActive(false);
        return;
    }
    lamp->object().setActive(true);
    const Gameplay* gameplay = Gameplay::Instance();
    // Uses the same shuffle as MoveCar, so the lamp shows the colour the car will really have.
    const ObjectColor next = gameplay ? gameplay->GetColorAfterShuffle(garageInfo->cars.front().carColor)
                                      : garageInfo->cars.front().carColor;
    const GarageLight* row =
        gameplay && gameplay->carConfig ? gameplay->carConfig->GetGarageLight(next) : nullptr;
    const ElementArt* art = ElementArt::Of(world());
    // With art present the picture is made for the shuffled colour; otherwise the row's own sprite
    // is used, and without a row the lamp has no sprite.
    if (row && row->lightSprite && art)
        lamp->sprite = art->Picture(world(), row->lightSprite->art, art->lamp, next);
    else
        lamp->sprite = row ? row->lightSprite : std::nullopt;
}

void Garage::UpdateOrderSorting() {
    const float y = transform().position().y;
    // A lower place on the screen gets a higher order. With base 5000 and offset 0, y = 12.3 gives
    // 4987.7, cut to 4987, while y = -3 gives 5003. The lamp and the count take one more, to lie
    // over the garage's picture.
    const auto order =
        static_cast<int>(static_cast<float>(sortingOrderBase) - y - static_cast<float>(offset));
    if (auto* picture = garageDisplay.get()) picture->sortingOrder = order;
    if (auto* lamp = lightDisplay.get()) lamp->sortingOrder = order + 1;
    if (auto* count = carCount.get())
        if (auto* t = count->object().get<kerb::engine::TextRenderer>()) t->sortingOrder = order + 1;
}

const GarageInfo& Garage::GetGarageInfo() {
    // Writes the present position into the record first, so this getter changes the level's data
    // and cannot be const.
    garageInfo->garagePosition = transform().position();
    return *garageInfo;
}

void Garage::update() {
    // MoveCar reads the front of the queue without a test of its own and relies on this one.
    if (garageInfo->cars.empty() || !canCheck) return;
    if (PrevCarHasGone() && ExitIsClear()) MoveCar();
}

bool Garage::PrevCarHasGone() {
    const CarControl* prev = prevCar.get();
    // A car that is switched off counts as gone, as does an empty handle, so the first release
    // never waits.
    if (prev && prev->object().activeInHierarchy() && !prev->isGoToParking) return false;
    // Once it has set off the garage forgets it: the pooled car may come back as another car.
    prevCar = {};
    return true;
}

bool Garage::ExitIsClear() {
    auto* physics = world().findSystem<kerb::engine::Physics2D>();
    // A world without collision has nothing that could block the exit.
    if (!physics) return true;
    const Gameplay* gameplay = Gameplay::Instance();
    const float scale = gameplay ? gameplay->LevelScaleFactor() : 1.0F;
    const kerb::engine::Object* from = rayPoint.get();
    const glm::vec3 origin = from ? from->transform().position() : transform().position();
    const glm::vec3 up = transform().up();
    // Only the box follows the level's scale, not the distance: at scale 0.8 a side of 0.9 becomes
    // 0.72, still cast 2.5 units along the garage's own up direction.
    const kerb::engine::Shape2D box = kerb::engine::Shape2D::box({v3.x * scale, v3.y * scale});
    const kerb::engine::Pose2D pose{{origin.x, origin.y}, transform().eulerAngles().z};
    return physics->shapeCast(box, pose, {up.x, up.y}, exitCheckDistance, layerMask, &object()).empty();
}

void Garage::MoveCar() {
    const CarInfo& front = garageInfo->cars.front();
    if (front.carSize != CarSize::Small4Slots && front.carSize != CarSize::Medium6Slots &&
        front.carSize != CarSize::Big10Slots) {
        // A broken record stops this garage for good rather than failing every frame.
        canCheck = false;
        spdlog::error("{}", std::out_of_range("Garage: the next car's size is out of range").what());
        return;
    }
    // Keeps update from starting a second release during this one; RollOut's delayed call turns it
    // on again.
    canCheck = false;
    setTapInput(false);

    const Gameplay* gameplay = Gameplay::Instance();
    CarControl* car = TakePooled<CarControl>(CarPoolName);
    // With no car to be had, the queue is still untouched, so turning the check back on simply
    // tries again next frame.
    if (!car) {
        canCheck = true;
        RestoreTapInput();
        return;
    }
    // A copy, for two reasons: `front` refers into the queue and is invalid after the erase below,
    // and the shuffled colour must not get into the level's record.
    CarInfo record = front;
    if (gameplay) record.carColor = gameplay->GetColorAfterShuffle(record.carColor);
    // The car leaves along the garage's heading, whatever direction its record held.
    record.carDirection = garageInfo->direction;
    record.carPosition = spawnPoint ? spawnPoint->transform().position() : transform().position();
    record.carArea = CarArea::OnMap;
    car->SetCarInfo(record);
    car->SetIgnoreGarage();
    // Stays off while the car rolls out; the end of the sequence switches it on again.
    car->DisableMainCollider();
    car->Activate();
    prevCar = car->handle<CarControl>();
    if (ParkingLotManager* lot = ParkingLotManager::Instance()) lot->AddMoreCarToGame(*car);
    garageInfo->cars.erase(garageInfo->cars.begin());

    const bool big = record.carSize == CarSize::Big10Slots;
    kerb::engine::PolygonCollider2D* exit = big ? entrance10Slot.get() : entrance4Slot.get();
    if (auto* other = big ? entrance4Slot.get() : entrance10Slot.get()) other->setEnabled(false);
    if (exit) {
        const ColliderConfig* shape =
            gameplay && gameplay->carConfig
                ? gameplay->carConfig->GetColliderConfig(record.carDirection, record.carSize)
                : nullptr;
        // Without a configured shape the collider keeps the points it already has.
        if (shape) exit->setPoints(shape->colliderPoint);
        exit->setEnabled(true);
    }
    // Without an exit collider the target is the car's own place, so it grows on the spot and the
    // callbacks still run.
    RollOut(*car, exit ? exit->transform().position() : car->transform().position());

    ShowCount();
    UpdateLight();
    if (GameEvents* events = GameEvents::Instance()) events->OnGarageOut();
}

void Garage::RollOut(CarControl& car, glm::vec3 exitPlace) {
    kerb::engine::Transform* picture = car.CarDisplay();
    // Has to be read before the scale is set to zero, as it is the value the picture grows back
    // to.
    const glm::vec3 fullScale = picture ? picture->localScale : glm::vec3(1.0F);
    if (picture) picture->localScale = glm::vec3(0.0F);
    kerb::engine::Transform& carAt = car.transform();
    // The raw references below belong to the car, so the callbacks test this handle before using
    // them, in case the car goes away during the tween.
    const kerb::engine::Handle<CarControl> released = car.handle<CarControl>();

    kerb::engine::TweenManager& tm = tweens();
    rollOut_ = tm.sequence();
    rollOut_.setOwner(activityWatch());
    rollOut_.append(
        tm.to<glm::vec3>([&carAt, released] { return released ? carAt.position() : glm::vec3(0.0F); },
                         [&carAt, released](const glm::vec3& at) {
                             if (released) carAt.setPosition(at);
                         },
                         glm::vec3(exitPlace.x, exitPlace.y, carAt.position().z), rollOutTime)
            .onComplete([this] {
                // The check returns after the move and the delay, about 0.35 seconds of game time
                // after the start.
                Vandrel::ComponentExtensions::DoAfterSeconds(*this, recheckDelay,
                                                             [this] { canCheck = true; });
            }));
    // Inserted at time 0 to run beside the move; appended, it would begin only after the car had
    // arrived.
    if (picture)
        rollOut_.insert(
            0,
            tm.to<glm::vec3>([picture, released] { return released ? picture->localScale : glm::vec3(0.0F); },
                             [picture, released](const glm::vec3& s) {
                                 if (released) picture->localScale = s;
                             },
                             fullScale, rollOutTime));
    rollOut_.onComplete([this, released] {
        // Even if the car is gone, the exit areas and tap input below must still be put back.
        if (CarControl* c = released.get()) {
            c->UpdateStartPosition();
            c->EnableMainCollider();
            c->UpdateOrderSorting();
        }
        for (auto* exit : {entrance4Slot.get(), entrance10Slot.get()})
            if (exit) exit->setEnabled(false);
        RestoreTapInput();
    });
}

bool Garage::OtherGarageRollsOut() const {
    const ParkingLotManager* lot = ParkingLotManager::HasInstance() ? ParkingLotManager::Instance() : nullptr;
    // Leaves itself out, because it is asked from its own sequence's callback, where that sequence
    // may still count as active.
    return lot && std::ranges::any_of(lot->garages, [this](const kerb::engine::Handle<Garage>& g) {
               return g && g.get() != this && g->rollOut_.isActive();
           });
}

void Garage::RestoreTapInput() const {
    // Taps come back only in play (a pop-up that opened meanwhile keeps them off), and only once no other
    // garage is still rolling a car out: the last one to finish turns them on.
    const Gameplay* gameplay = Gameplay::Instance();
    // Writes false as well as true. If garages A and B overlap and A ends first, A leaves taps off
    // and B turns them on.
    setTapInput(gameplay && gameplay->CurrentPhase() == GamePhase::Play && !OtherGarageRollsOut());
}

void Garage::ShowCount() {
    if (auto* count = carCount.get()) {
        count->parameter = "{0}";
        count->SetData(std::vector<int>{static_cast<int>(garageInfo->cars.size())});
    }
}

} // namespace Game::Gameplay::Scripts
