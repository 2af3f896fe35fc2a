/*
 * Takes a snapshot of the running car park as plain values, so the result holds no handles and
 * stays readable after cars or spaces are gone. One camera is chosen at the start and used for
 * every position. Spaces, loose cars and parked cars are gathered in turn from the lot manager's
 * lists, skipping handles that no longer resolve.
 */
#include "game/puzzle/car_park_view.hpp"

#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"

#include <algorithm>

namespace Game::Gameplay::Scripts {

namespace {

// Prefers the gameplay's own camera and falls back to the world's main one; the caller copes with
// a null result.
kerb::engine::Camera* playCamera(kerb::engine::World& world) {
    if (Gameplay::HasInstance())
        if (Gameplay* gameplay = Gameplay::Instance(); gameplay && gameplay->gameplayCamera)
            return gameplay->gameplayCamera.get();
    return kerb::engine::Camera::main(world);
}

} // namespace

CarParkView describeCarPark(kerb::engine::World& world) {
    CarParkView view;
    if (!ParkingLotManager::HasInstance()) return view;
    ParkingLotManager& lot = *ParkingLotManager::Instance();
    kerb::engine::Camera* camera = playCamera(world);
    // With no camera the world x and y are passed through unchanged, so (3, 2, 5) reads as (3, 2).
    auto pixel = [camera](glm::vec3 at) { return camera ? camera->worldToScreen(at) : glm::vec2(at); };

    for (const auto& h : lot.parkingSpaces)
        if (const ParkingSpace* space = h.get()) {
            const glm::vec2 p = pixel(space->transform().position());
            view.spaces.push_back(
                {space->object().name(), std::string(memberName(space->CurrentStatus())), p.x, p.y});
        }

    // Inactive cars are left out. Cars on the map come first, then cars on belts that aren't
    // listed yet: A and B on the map with B and C on a belt give A, B, C.
    std::vector<CarControl*> cars;
    for (const auto& h : lot.CarsInGame())
        if (CarControl* car = h.get(); car && car->object().activeInHierarchy()) cars.push_back(car);
    for (const auto& b : lot.ConveyorInGame())
        if (const ConveyorBelt* belt = b.get())
            for (const auto& h : belt->CarsInBelt())
                if (CarControl* car = h.get();
                    car && car->object().activeInHierarchy() && std::ranges::find(cars, car) == cars.end())
                    cars.push_back(car);
    for (CarControl* car : cars) {
        const glm::vec2 p = pixel(car->transform().position());
        view.cars.push_back({static_cast<int>(car->ColorOfCar()), static_cast<int>(car->SizeOfCar()), p.x,
                             p.y, car->CheckCanMove(), car->IsHiddenMystery(), car->IsMoving()});
    }

    // These cars are not filtered against the list above, so one car may appear in both. Skipped
    // handles close the gap, so an index here need not match the lot's own.
    for (const auto& h : lot.CarInParking())
        if (const CarControl* car = h.get())
            view.parked.push_back({static_cast<int>(car->ColorOfCar()), car->CarSlot(), car->CurrentGuest()});
    return view;
}

} // namespace Game::Gameplay::Scripts
