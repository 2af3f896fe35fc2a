// The car park's boarding step: once per boarding interval the guest at the front of the queue boards the
// first parked car of its colour with a free seat. When nobody can board, the lose check; and at quiet
// moments the save of the level in progress.
#include "data/event_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/render/text_renderer.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/guest.hpp"
#include "game/puzzle/guest_manager.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "platform/local_stores.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

namespace {

// Preference key under which the drawn answer of `enableLose` is kept between runs.
constexpr std::string_view kEnableLoseKey = "_enable_lose";

LevelFlow& flowOf(kerb::engine::World& world) {
    return LevelFlow::Of(world);
}

// False while no `Gameplay` exists, so callers need no null check of their own.
bool playing() {
    Gameplay* gameplay = Gameplay::Instance();
    return gameplay && gameplay->CurrentPhase() == GamePhase::Play;
}

bool carsMoving() {
    Gameplay* gameplay = Gameplay::Instance();
    return gameplay && gameplay->HasMovingCar();
}

} // namespace

// A lasting coin flip per installation: the first call draws 0 or 1, stores it and reports it as a
// profile attribute; later calls read the stored value. Without a preference store the answer is
// true and nothing is drawn.
bool ParkingLotManager::enableLose() const {
    auto* prefs = kerb::platform::LocalStores::Of(world()).preferences;
    if (!prefs) return true;
    if (!prefs->hasKey(kEnableLoseKey)) {
        const int value = world().random().nextInclusive01() > 0.5 ? 0 : 1;
        prefs->setInt(kEnableLoseKey, value);
        flowOf(world()).UpdateCustomAttributes("EnableLose", value);
        prefs->save();
    }
    return prefs->getInt(kEnableLoseKey, 0) == 1;
}

// Moves the car from `carsInGame` to `carInParking` and wakes the boarding step. A car already
// listed is ignored, so a repeated call neither counts it twice nor repeats the message.
void ParkingLotManager::CarEnterParking(CarControl& car) {
    if (std::ranges::any_of(carInParking, [&](const auto& h) { return h.get() == &car; })) return;
    carInParking.push_back(car.handle<CarControl>());
    // Handles of destroyed cars are swept out in the same pass.
    std::erase_if(carsInGame, [&](const auto& h) { return h.get() == &car || !h; });
    canProcess = true;
    // Counted after the car was added: with 5 open spaces, the fourth parked car leaves 1 and
    // shows the message.
    if (parkingSpaceInit - parkedCount() == 1)
        flowOf(world()).ShowMessage("There's only one space left", 1.5F);
    kerb::data::EventManager::Annouce(kerb::data::EventType::CarEnterParking);
}

void ParkingLotManager::CarLeaveParking(CarControl& car) {
    std::erase_if(carInParking, [&](const auto& h) { return h.get() == &car || !h; });
}

void ParkingLotManager::SendParkingMessage() {
    if (parkedCount() == parkingSpaceInit) flowOf(world()).ShowMessage("The parking space is full", 2);
}

// Runs only while there may be work: `canProcess` is raised when a car parks and dropped when the
// car park is empty or nobody can board.
void ParkingLotManager::update() {
    if (!playing() || !canProcess) return;
    if (parkedCount() == 0) {
        canProcess = false;
        delayTimer = 0;
        return;
    }
    GuestManager* queue = GuestManager::Instance();
    if (!queue || queue->guestList.empty()) return;
    const Guest* front = queue->guestList.front().get();
    // The front guest must have reached the front place; until then the timer does not run either.
    if (!front || !front->standInFirst) return;
    if (DelayTimer()) AddGuestToCar();
}

// Counts down only on frames that reach it. The timer may sink below zero, since a boarding sets
// it afresh.
bool ParkingLotManager::DelayTimer() {
    delayTimer -= world().time().deltaTime;
    return delayTimer <= 0;
}

// Tries the cars in the order in which they entered the list, so of two cars of the front guest's
// colour the earlier one fills first.
void ParkingLotManager::AddGuestToCar() {
    GuestManager* queue = GuestManager::Instance();
    if (!queue) return;
    const ObjectColor color = queue->GetFirstGuestColor();
    bool arriving = false;
    for (const auto& h : carInParking) {
        CarControl* car = h.get();
        if (!car || car->ColorOfCar() != color) continue;
        // A car is listed before it stands in its space. One of the right colour still on its way
        // will soon take the guest, so it must hold off the lose check.
        if (!car->inParkingSpace) {
            arriving = true;
            continue;
        }
        if (!car->CanAddGuestToCar()) continue;
        // Taken off the queue only once a seat is certain, because this call removes the guest.
        Guest* guest = queue->GetFirstGuest();
        if (!guest) return;
        car->AddGuestToCar(*guest);
        delayTimer = timeDelay;
        showGuestCount();
        return;
    }
    if (arriving) return;
    // Nobody can board: the step sleeps until another car parks. `CheckGameLose` returns at once
    // unless this flag is down.
    canProcess = false;
    delayTimer = 0;
    CheckGameLose();
}

// Decides what a stuck queue means. With a space still open the level goes on; with all open
// spaces taken it is `PreLose` while locked spaces remain, and `Lose` when none do.
void ParkingLotManager::CheckGameLose() {
    if (canProcess) return;
    Gameplay* gameplay = Gameplay::Instance();
    if (!gameplay) return;
    if (parkedCount() == parkingSpaceInit) {
        // The remote value is tested first, so the coin flip in `enableLose` is drawn only for
        // players for whom that switch is on.
        if (RemoteValues::Of(world()).GetIntValue(RemoteDefaults::TestRemoveLoseGame) == 1 && !enableLose()) {
            gameplay->ChangeState(GamePhase::PreLose);
        } else if (parkingSpaceInit >= spaceCount()) {
            // A lost level must not be resumed, hence the save is cleared and the return skips the
            // saving below.
            gameplay->ChangeState(GamePhase::Lose);
            SavedPlayingLevel::CleanSaveData();
            return;
        } else {
            gameplay->ChangeState(GamePhase::PreLose);
        }
    }
    // A moving car would be caught between map and space, so the snapshot is taken only at rest.
    // It replaces the pending one, which is stopped.
    if (!gameplay->HasMovingCar()) {
        spdlog::info("check save game");
        SavedPlayingLevel::SavePlayingLevel();
        waitForSave.stop();
        waitForSave = {};
    }
}

// Saves once boarding has settled and no car moves. A new call restarts the wait, so several
// departures in a row end in one save.
void ParkingLotManager::CheckForSavePlayingLevel() {
    waitForSave.stop();
    // `self` is passed as a parameter, which the coroutine keeps in its frame; a capture would die
    // with the temporary lambda.
    waitForSave = kerb::engine::startRoutine(*this, [](ParkingLotManager* self) -> kerb::engine::Routine {
        co_await kerb::engine::until([self] { return !self->canProcess; });
        co_await kerb::engine::until([] { return !carsMoving(); });
        // The phase is checked again because the level may have ended during the waits.
        if (playing()) {
            spdlog::info("call save playing level");
            SavedPlayingLevel::SavePlayingLevel();
        }
        self->waitForSave = {};
    }(this));
    spdlog::info("leave parking");
}

} // namespace Game::Gameplay::Scripts
