// The two boosters that change the puzzle: the sort of the guest queue and the shuffle of the map's car
// colours.
#include "engine/core/world.hpp"
#include "framework/enumerable_extensions.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/guest_manager.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/ui/booster_table.hpp"
#include "game/ui/special_function.hpp"

#include <algorithm>
#include <map>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

namespace {

// Turns a missing manager into null, so that each caller decides for itself whether it can go on
// without it.
template <class T> T* instance() {
    return T::HasInstance() ? T::Instance() : nullptr;
}

} // namespace

void SpecialFunction::CalculationGuest() {
    listGuestSorted.clear();
    const Scripts::Gameplay* gameplay = instance<Scripts::Gameplay>();
    const GuestManager* guests = instance<GuestManager>();
    const ParkingLotManager* park = instance<ParkingLotManager>();
    const auto remaining = static_cast<std::int32_t>(gameplay ? gameplay->guest.size() : 0);
    const auto shown = static_cast<std::int32_t>(guests ? guests->guestList.size() : 0);
    // Wanting 20 with 5 queued and 10 shown gives 5, as 20 is above 15. Wanting 20 with 15 queued
    // and 10 shown keeps 20; colours the queue can't supply are dropped later in SortGuest.
    guestSortCount = guestNeedSort > remaining + shown ? remaining : guestNeedSort;
    if (guestSortCount <= 0 || !park) return;

    // Inserts `seats` colours at the front; false once the list is full.
    const auto take = [this](ObjectColor color, std::int32_t seats) {
        // The result tells the caller whether to go on: it is false both when a seat found no room
        // and when the last seat filled the list exactly. A full car asks for 0 seats and changes
        // nothing.
        for (std::int32_t i = 0; i < seats; ++i) {
            if (static_cast<std::int32_t>(listGuestSorted.size()) >= guestSortCount) return false;
            listGuestSorted.insert(listGuestSorted.begin(), color);
        }
        return static_cast<std::int32_t>(listGuestSorted.size()) < guestSortCount;
    };
    // Parked cars come first and ask only for their free seats: 6 slots with 2 guests take 4
    // colours.
    for (const auto& h : park->carInParking) {
        const CarControl* car = h.get();
        if (!car) continue;
        spdlog::info("{}: {}/{}", memberName(car->ColorOfCar()), car->CurrentGuest(), car->CarSlot());
        if (!take(car->ColorOfCar(), car->CarSlot() - car->CurrentGuest())) return;
    }
    for (const auto& h : park->carsInGame) {
        CarControl* car = h.get();
        if (!car || !car->CheckCanMove()) continue;
        if (!take(car->ColorOfCar(), car->CarSlot())) return;
    }
}

void SpecialFunction::SortGuest() {
    CalculationGuest();
    Scripts::Gameplay* gameplay = instance<Scripts::Gameplay>();
    if (guestSortCount <= 0 || !gameplay) return;
    std::vector<ObjectColor>& queue = gameplay->guest;
    // Each listed colour leaves its first place in the queue; one without a guest is left out, so that no
    // guest is ever added.
    std::vector<ObjectColor> moved;
    // The queue shrinks with each find, so a colour listed twice takes two different guests.
    // Example: cars found as red, then blue give the list blue, red; from the queue green, red,
    // blue, green both are taken out, and putting them back in front gives red, blue, green,
    // green.
    for (const ObjectColor color : listGuestSorted) {
        const auto it = std::ranges::find(queue, color);
        if (it == queue.end()) {
            spdlog::error("no guest of {} left to sort", memberName(color));
            continue;
        }
        queue.erase(it);
        moved.push_back(color);
    }
    // The list runs in reverse: inserting each at the front leaves the colours in the order found.
    for (const ObjectColor color : moved)
        queue.insert(queue.begin(), color);
    // Both calls wait until the moved guests are back, so neither meets a queue that is short of
    // them.
    if (GuestManager* guests = instance<GuestManager>()) guests->UpdateGuestColor();
    if (ParkingLotManager* park = instance<ParkingLotManager>()) park->ContinueProcess();
}

kerb::engine::Routine SpecialFunction::ShuffleCarColor() {
    Scripts::Gameplay* gameplay = instance<Scripts::Gameplay>();
    ParkingLotManager* park = instance<ParkingLotManager>();
    // Leaves before the pause, so there is no time scale or phase to give back.
    if (!gameplay || !park) co_return;
    gameplay->ChangeState(GamePhase::Pause);
    world().time().timeScale = 0;

    using CarHandle = kerb::engine::Handle<CarControl>;
    // A copy of the handles, because the routine waits several times and the manager's own list
    // may change meanwhile. A car that goes away during a wait shows as a null handle and is
    // passed over.
    const std::vector<CarHandle> cars = park->carsInGame;
    std::vector<CarHandle> taking;
    std::map<CarSize, std::vector<ObjectColor>> colors;
    for (const CarHandle& h : cars) {
        CarControl* car = h.get();
        // A car skipped here still flashes with the others, but its colour stays out of the pool
        // and it gets its own colour back.
        if (!car || park->CheckIfColorInConeColor(car->ColorOfCar())) continue;
        taking.push_back(h);
        colors[car->SizeOfCar()].push_back(car->ColorOfCar());
    }
    // Shuffling inside one size keeps the number of cars of each colour within that size. Two red
    // and one blue small car remain two and one, only on other cars.
    for (auto& [size, list] : colors)
        Vandrel::EnumerableExtensions::Shuffle(list);
    std::vector<ObjectColor> before;
    // A lost car still gets an entry, so that index i means the same car in both lists.
    for (const CarHandle& h : cars)
        before.push_back(h ? h->ColorOfCar() : ObjectColor::None);

    const BoosterTable& table = BoosterTable::Of(world());
    for (std::int32_t flash = 0; flash < table.shuffleFlashes; ++flash) {
        for (const CarHandle& h : cars)
            if (CarControl* car = h.get()) car->ChangeCarColor(gameplay->GetRandomColor());
        // Has to be real time: with the time scale at 0, a wait on game time would not end.
        co_await kerb::engine::realtime(table.shuffleFlashSeconds);
    }

    // Takes back the random colours on every car first; the deal below then repaints only the cars
    // in `taking`.
    for (std::size_t i = 0; i < cars.size(); ++i)
        if (CarControl* car = cars[i].get()) car->ChangeCarColor(before[i]);
    for (const CarHandle& h : taking) {
        CarControl* car = h.get();
        if (!car) continue;
        std::vector<ObjectColor>& list = colors[car->SizeOfCar()];
        // Each car in `taking` put one colour into the list of its size, so the front exists for
        // each one still alive. A car lost meanwhile leaves its colour unused at the end.
        car->ChangeCarColor(list.front());
        list.erase(list.begin());
        if (!car->isMove) car->DisableAnimator();
    }
    world().time().timeScale = 1;
    // Looked up anew after the waits; with no instance left, only the time scale is restored.
    if (Scripts::Gameplay* now = instance<Scripts::Gameplay>()) now->ChangeState(GamePhase::Play);
}

} // namespace Game::Gameplay::Scripts::Ui
