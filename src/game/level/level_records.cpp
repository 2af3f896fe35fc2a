/*
 * Makes copies of car queues with their colours remapped, and fills a level from lists gathered
 * elsewhere. The copies leave their source alone; the fill takes its source's lists.
 */
#include "game/level/level_records.hpp"

#include "game/level/data_elements.hpp"

#include <utility>

namespace Game::Gameplay::Scripts {

namespace {

// Calls `remap` once per car and keeps the queue's order. An empty `remap` throws
// std::bad_function_call at the first car, but goes unnoticed with an empty queue.
std::vector<CarInfo> remapped(const std::vector<CarInfo>& cars, const ColorRemap& remap) {
    std::vector<CarInfo> out;
    out.reserve(cars.size());
    for (const CarInfo& car : cars) {
        CarInfo copy = car.Copy();
        copy.carColor = remap(car.carColor);
        out.push_back(copy);
    }
    return out;
}

} // namespace

GarageInfo GarageInfo::GetGarageInfoAfterShuffle(const ColorRemap& remap) const {
    return {garagePosition, direction, remapped(cars, remap)};
}

ConveyorBeltInfo ConveyorBeltInfo::Copy(const ColorRemap& remap) const {
    // Filled by position, so the values must follow the order of the struct's fields; swapping the
    // two float factors would still compile.
    return {conveyorBeltPosition, remapped(cars, remap), conveyorSpeedFactor, conveyorTimeFactor};
}

void LevelSaveDataItem::ChangeLevelData(float scaleFactor, std::int32_t parkingSpaceInit,
                                        DataElements&& elements) {
    LevelScaleFactor = scaleFactor;
    ParkingSpaceInit = parkingSpaceInit;
    // `elements` has a name and so counts as an lvalue here; without std::move each list would be
    // copied.
    GuestList = std::move(elements.guestData);
    CarList = std::move(elements.carData);
    GarageList = std::move(elements.garageData);
    ConveyorBeltList = std::move(elements.conveyorData);
    ConeList = std::move(elements.coneData);
}

} // namespace Game::Gameplay::Scripts
