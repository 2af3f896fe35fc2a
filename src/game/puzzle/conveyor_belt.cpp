/*
 * Feeds cars from a queue onto a moving belt and takes them back if nobody uses them. After each
 * interval update sends out the front record as a pooled car; a car that rides to the end returns
 * to the back of the queue, and one that leaves for the car park is dropped. carInBelt and
 * carInfoInBelt run in step, the same index meaning the same car, so they must change together.
 * SetConveyorBelt has to come before Activate, which reads the speed and time factors from the
 * record.
 */
#include "game/puzzle/conveyor_belt.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/spline/spline_path.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/car_park_tuning.hpp"
#include "game/puzzle/car_prefab.hpp"
#include "game/puzzle/conveyor_belt_picture.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/guest_element_pool.hpp"
#include "game/puzzle/parking_lot_manager.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

namespace {

// How far under the drawing order of a car at the same height the belt lies.
constexpr int belowCars = 10;

} // namespace

// Each picture's own order is noted once, before SetConveyorBelt overwrites it, so that placing a
// pooled belt again adds to the original order and not to the last result.
void ConveyorBelt::awake() {
    std::vector<kerb::engine::SpriteRenderer*> pictures;
    object().collectInChildren(pictures, true);
    for (kerb::engine::SpriteRenderer* r : pictures)
        pictureOrders_.emplace_back(r->handle<kerb::engine::SpriteRenderer>(), r->sortingOrder);
}

void ConveyorBelt::onTakenFromPool() {
    // Points away from the record of the belt's last use until SetConveyorBelt gives it a new one.
    conveyorBeltInfo = &ownInfo_;
    carInfoInBelt.clear();
    carInBelt.clear();
    conveyorStop = false;
    timer = 0;
    cacheConveyorBeltInfo = {};
}

void ConveyorBelt::SetConveyorBelt(ConveyorBeltInfo& info) {
    // The belt keeps a pointer to the caller's record, not a copy, so the record must outlive the
    // belt's use of it. GetConveyorBeltInfo also writes the position back into it.
    conveyorBeltInfo = &info;
    transform().setPosition(info.conveyorBeltPosition);
    // With a base of 5000 and a belt at height 3 this gives 4987, and a picture whose own order is
    // 2 then gets 4989.
    const auto base = static_cast<int>(static_cast<float>(CarParkTuning::Of(world()).sortingOrderBase) -
                                       info.conveyorBeltPosition.y) -
                      belowCars;
    for (const auto& [picture, order] : pictureOrders_)
        if (auto* r = picture.get()) r->sortingOrder = base + order;
    BuildPath();
    // What the belt must still deliver; the saved level stores it. Taken here rather than when the belt
    // first starts, so that a belt given another record starts from that one's cars.
    const Gameplay* gameplay = Gameplay::Instance();
    cacheConveyorBeltInfo = info.Copy(gameplay ? gameplay->ColorAfterShuffle() : ColorRemap());
}

void ConveyorBelt::Activate() {
    Node::Activate();
    for (const auto& belt : belts)
        if (RepeatingBelt* b = belt.get()) b->SetSpeedFactor(conveyorBeltInfo->conveyorSpeedFactor);
    interval_ = timeToAddCar * conveyorBeltInfo->conveyorTimeFactor;
    // The first car also waits one full interval.
    timer = interval_;
}

void ConveyorBelt::update() {
    if (CanAddCarToConveyorBelt()) AddCarToConveyorBelt();
}

// A stopped belt does not run its timer, so the wait goes on from where it was. With an empty
// queue the timer stays run out, and a car that comes back can set off at the next update.
bool ConveyorBelt::CanAddCarToConveyorBelt() {
    if (conveyorStop) return false;
    if (timer > 0) {
        timer -= world().time().deltaTime;
        return false;
    }
    return !cars().empty();
}

void ConveyorBelt::AddCarToConveyorBelt() {
    CarControl* car = TakePooled<CarControl>(CarPoolName);
    // Nothing has been taken from the queue and the timer has not been reset yet, so an
    // empty-handed pool only means another try at the next update.
    if (!car) return;
    const Gameplay* gameplay = Gameplay::Instance();
    CarInfo record = cars().front();
    // Only this copy is recoloured; the queue keeps the original colours.
    if (gameplay) record.carColor = gameplay->GetColorAfterShuffle(record.carColor);
    record.carDirection = Directions::Top;
    record.carPosition = beginPos ? beginPos->transform().position() : transform().position();
    record.carArea = CarArea::InConveyorBelt;
    carInfoInBelt.push_back(record);
    carInBelt.push_back(car->handle<CarControl>());
    car->ConveyorSetCarInfo(record, *this);
    car->Activate();
    cars().erase(cars().begin());
    timer = interval_;
}

// Takes the front entry, as cars ride in the order they were added and the oldest reaches the end
// first.
void ConveyorBelt::OnCarDeactivate() {
    if (carInfoInBelt.empty()) return;
    CarInfo record = carInfoInBelt.front();
    // The shuffle is undone before the record rejoins the queue, because AddCarToConveyorBelt will
    // apply it again on the next trip.
    if (const Gameplay* gameplay = Gameplay::Instance())
        record.carColor = gameplay->GetOriginalColor(record.carColor);
    cars().push_back(record);
    carInBelt.erase(carInBelt.begin());
    carInfoInBelt.erase(carInfoInBelt.begin());
}

void ConveyorBelt::CarLeaveConveyorBelt(CarControl& car) {
    const auto it = std::ranges::find(carInBelt, car.handle<CarControl>());
    if (it == carInBelt.end()) {
        spdlog::error("Something is wrong");
        return;
    }
    const auto index = it - carInBelt.begin();
    // Copied before the erase, since the search in the cache below still needs it.
    const CarInfo record = carInfoInBelt[static_cast<std::size_t>(index)];
    carInBelt.erase(it);
    carInfoInBelt.erase(carInfoInBelt.begin() + index);
    // The car is off both lists by now, so if this belt resumes it does not set the departing car
    // following again.
    if (ParkingLotManager* lot = ParkingLotManager::Instance()) lot->ContinueAllConveyorBelt();
    spdlog::info("conveyor_out");
    if (GameEvents* events = GameEvents::Instance()) events->OnConveyorOut();
    auto& cache = cacheConveyorBeltInfo.cars;
    // Cache entries are matched by size and colour, as cars of the same kind are interchangeable
    // there. Only the first match goes: of two equal cars, one stays to be delivered.
    const auto same = std::ranges::find_if(cache, [&record](const CarInfo& c) {
        return c.carSize == record.carSize && c.carColor == record.carColor;
    });
    if (same != cache.end()) cache.erase(same);
}

// Stopping twice has no further effect, and one ContinueConveyorBelt undoes any number of stops.
void ConveyorBelt::StopConveyorBelt() {
    if (conveyorStop) return;
    conveyorStop = true;
    for (const auto& belt : belts)
        if (RepeatingBelt* b = belt.get()) b->StopBelt();
    for (const auto& h : carInBelt)
        if (CarControl* car = h.get()) car->StopFollow();
}

void ConveyorBelt::ContinueConveyorBelt() {
    if (!conveyorStop) return;
    conveyorStop = false;
    // A riding car that has set off for a space keeps going: its own move carries it, not the belt.
    for (const auto& h : carInBelt)
        if (CarControl* car = h.get(); car && !car->isMove && !car->isGoToParking) car->ContinueFollow();
    for (const auto& belt : belts)
        if (RepeatingBelt* b = belt.get()) b->ContinueBelt();
}

const ConveyorBeltInfo& ConveyorBelt::GetConveyorBeltInfo() {
    conveyorBeltInfo->conveyorBeltPosition = transform().position();
    return *conveyorBeltInfo;
}

void ConveyorBelt::BuildPath() {
    std::vector<kerb::engine::SplinePoint> points;
    if (const kerb::engine::Object* root = pathPoints.get())
        for (const kerb::engine::Object* p : root->children())
            points.push_back({p->transform().position(), {0, 0, -1}, false});
    // The one node is the belt's end, where an untaken car leaves it.
    if (!points.empty()) points.back().node = true;
    // The path is built from world positions, so it has to be made after the belt has been moved
    // to its place, as SetConveyorBelt does.
    splineComputer = std::make_shared<const kerb::engine::SplinePath>(std::move(points));
}

} // namespace Game::Gameplay::Scripts
