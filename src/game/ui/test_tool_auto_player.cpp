// The auto-player's choice of car: which car serves the front guest, when to sort the queue instead, and a
// random movable car when nothing better turns up.
#include "engine/core/world.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/special_function.hpp"
#include "game/ui/test_tool.hpp"
#include "game/ui/test_tool_tuning.hpp"

#include <optional>
#include <vector>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using CarHandles = std::vector<kerb::engine::Handle<CarControl>>;

// Half of a count, to the nearest whole number, a half going to the even neighbour.
int halfToEven(int count) {
    const int half = count / 2;
    if (count % 2 == 0) return half;
    // count = 2 * half + 1 (or - 1 for negative counts): the two neighbours are half and half +- 1.
    const int other = count > 0 ? half + 1 : half - 1;
    return half % 2 == 0 ? half : other;
}

// Every live car of the car park's belts, belt by belt, oldest first.
std::vector<CarControl*> beltCars(const ParkingLotManager& lot) {
    std::vector<CarControl*> out;
    for (const auto& belt : lot.conveyors)
        if (belt)
            for (const auto& car : belt->CarsInBelt())
                if (car) out.push_back(car.get());
    return out;
}

// The step-1 choice: of the movable cars of the front colour, the one that blocks the most.
CarControl* bestUnblocker(const CarHandles& cars, ObjectColor front) {
    CarControl* kept = nullptr;
    int keptValue = 0;
    for (auto it = cars.rbegin(); it != cars.rend(); ++it) {
        CarControl* car = it->get();
        if (!car || car->ColorOfCar() != front || !car->CheckCanMove()) continue;
        const int value = halfToEven(car->carWasBlock);
        if (!kept || value > keptValue) {
            kept = car;
            keptValue = value;
        }
    }
    return kept;
}

} // namespace

CarControl* TestTool::GetCarSelected() const {
    if (!ParkingLotManager::HasInstance() || !Scripts::Gameplay::HasInstance()) return nullptr;
    const std::vector<ObjectColor>& queue = Scripts::Gameplay::Instance()->guest;
    if (queue.empty()) return nullptr;
    const ObjectColor front = queue.front();
    const ParkingLotManager& lot = *ParkingLotManager::Instance();

    if (CarControl* car = bestUnblocker(lot.carsInGame, front)) return car;

    const std::vector<CarControl*> riding = beltCars(lot);
    for (CarControl* car : riding)
        if (car->ColorOfCar() == front && car->CheckCanMove()) return car;

    // The car of the front colour with the fewest cars in its way; a belt car with fewer still takes over.
    CarControl* target = nullptr;
    int fewest = 0;
    for (const auto& handle : lot.carsInGame) {
        CarControl* car = handle.get();
        if (!car || car->ColorOfCar() != front) continue;
        const int blocking = car->GetCarBlockNumber();
        if (!target || blocking < fewest) {
            target = car;
            fewest = blocking;
        }
    }
    if (!target) return nullptr;
    for (CarControl* car : riding)
        if (const int blocking = car->GetCarBlockNumber(); blocking < fewest) {
            target = car;
            fewest = blocking;
        }
    // Clear the way: the farthest car in it that can leave now.
    const std::vector<CarControl*> inTheWay = target->GetCarBlock();
    for (auto it = inTheWay.rbegin(); it != inTheWay.rend(); ++it)
        if ((*it)->CheckCanMove()) return *it;
    return nullptr;
}

bool TestTool::UseSupport() {
    if (!ParkingLotManager::HasInstance()) return false;
    const ParkingLotManager& lot = *ParkingLotManager::Instance();
    const TestToolTuning& tuning = TestToolTuning::Of(world());
    const auto parked = std::ranges::count_if(lot.carInParking, [](const auto& car) { return bool(car); });
    if (lot.parkingSpaceInit < tuning.sortAtOpenSpaces || parked < tuning.sortAtParkedCars) return false;
    if (CanvasManager::HasInstance())
        if (SpecialFunction* boosters = CanvasManager::Instance()->specialFunction.get())
            boosters->SortGuest();
    return true;
}

CarControl* TestTool::GetRandomCar() {
    if (!ParkingLotManager::HasInstance()) return nullptr;
    const ParkingLotManager& lot = *ParkingLotManager::Instance();
    std::vector<CarControl*> movable;
    for (const auto& car : lot.carsInGame)
        if (car && car->CheckCanMove()) movable.push_back(car.get());
    for (CarControl* car : beltCars(lot))
        if (car->CheckCanMove()) movable.push_back(car);
    if (movable.empty()) return nullptr;
    return movable[static_cast<std::size_t>(
        world().random().rangeExclusive(0, static_cast<int>(movable.size())))];
}

} // namespace Game::Gameplay::Scripts::Ui
