// The car park's build at the level's start, its spaces and grants, and the restore of a saved car park.
// Its boarding step, lose check and saves are in parking_lot_boarding.cpp.
#include "game/puzzle/parking_lot_manager.hpp"

#include "data/profile.hpp"
#include "data/save_key.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/text_renderer.hpp"
#include "framework/component_extensions.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/car_prefab.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/garage.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "platform/local_stores.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>
#include <string>

namespace Game::Gameplay::Scripts {

using kerb::engine::Object;

namespace {

// The purchase flags are static and have no component to ask for a world, so the current one is
// used. Null without a world or a store.
kerb::platform::TypedStore* store() {
    kerb::engine::World* world = kerb::engine::World::current();
    return world ? kerb::platform::LocalStores::Of(*world).typedStore : nullptr;
}

// A missing store or key reads as false, that is, not purchased.
bool flag(std::string_view key) {
    const auto* s = store();
    return s && s->get<bool>(key, false);
}

// A purchase flag never goes back to false.
void raiseFlag(std::string_view key, bool value) {
    if (!value) return;
    if (auto* s = store()) s->set<bool>(key, true);
}

// The pool set on `Gameplay` has precedence; the world's own pool system is the fallback. The
// result can be null.
kerb::engine::ObjectPool* pool(kerb::engine::World& world) {
    Gameplay* gameplay = Gameplay::Instance();
    return gameplay && gameplay->pooler ? gameplay->pooler : world.findSystem<kerb::engine::ObjectPool>();
}

// Fetches a pooled object and returns its component of type `T`, or null when there is no pool, no
// object or no such component. Callers skip the element on null, so one bad entry does not stop
// the level's build.
template <class T> T* take(kerb::engine::World& world, std::string_view name) {
    kerb::engine::ObjectPool* p = pool(world);
    Object* o = p ? p->get(name) : nullptr;
    if (!o) return nullptr;
    if (T* t = o->get<T>()) return t;
    spdlog::error("pooled \"{}\" has no component of the kind it is taken for", name);
    // The object is already out of the pool, so it is switched off rather than left standing in
    // the scene.
    o->setActive(false);
    return nullptr;
}

} // namespace

// --- purchase flags
// -----------------------------------------------------------------------------------------

bool ParkingLotManager::IsParkingLotPurchased() {
    return flag(SaveKeyName(SaveKey::IsParkingLotPurchased));
}
void ParkingLotManager::IsParkingLotPurchased(bool value) {
    raiseFlag(SaveKeyName(SaveKey::IsParkingLotPurchased), value);
}
bool ParkingLotManager::IsParkingLot2Purchased() {
    return flag(SaveKeyName(SaveKey::IsParkingLot2Purchased));
}
void ParkingLotManager::IsParkingLot2Purchased(bool value) {
    raiseFlag(SaveKeyName(SaveKey::IsParkingLot2Purchased), value);
}
bool ParkingLotManager::IsFullParkingLotPurchased() {
    return flag(SaveKeyName(SaveKey::IsFullParkingLotPurchased));
}
void ParkingLotManager::IsFullParkingLotPurchased(bool value) {
    raiseFlag(SaveKeyName(SaveKey::IsFullParkingLotPurchased), value);
}
bool ParkingLotManager::rescueLiveOpsRewardTaken() {
    return flag("rescueLiveOpsRewardTaken");
}
void ParkingLotManager::rescueLiveOpsRewardTaken(bool value) {
    raiseFlag("rescueLiveOpsRewardTaken", value);
}
// The level shown when the first parking space pack was bought, or -1 when none is recorded.
std::int32_t ParkingLotManager::purchaseParkingLotAtLevel() {
    const auto* s = store();
    return s ? s->get<std::int32_t>("parkinglot_purchase_lvl", -1) : -1;
}
// Unlike the purchase flags this value is simply overwritten, in either direction.
void ParkingLotManager::purchaseParkingLotAtLevel(std::int32_t value) {
    if (auto* s = store()) s->set<std::int32_t>("parkinglot_purchase_lvl", value);
}

// --- spaces
// -------------------------------------------------------------------------------------------------

namespace {

// The VIP space is held for the VIP car while the booster waits for the player to pick it.
bool heldForVipCar(const ParkingSpace& space) {
    // `HasInstance` is asked first so that the instance is fetched only when there is one.
    const PlayerController* pc = PlayerController::HasInstance() ? PlayerController::Instance() : nullptr;
    return space.IsVipParking() && pc && pc->vipCarSelected;
}

bool free(const ParkingSpace& space) {
    return space.CurrentStatus() == ParkingSpaceStatus::Empty && !heldForVipCar(space);
}

} // namespace

// The first free space in list order, or null. An opened VIP space stands at the front of the
// list, so it is offered first unless it is being held.
ParkingSpace* ParkingLotManager::GetParkingSpace() const {
    for (const auto& s : parkingSpaces)
        if (s && free(*s)) return s.get();
    return nullptr;
}

// True when at least one space is free for a car, even if all the others are taken; it does not
// mean that the car park is empty.
bool ParkingLotManager::ParkingLotIsEmpty() const {
    return GetParkingSpace() != nullptr;
}

// Raises the count of open spaces and opens the first locked one in list order. With everything
// open already, neither step changes anything.
void ParkingLotManager::UnlockOneMoreParkingSpace() {
    if (parkingSpaceInit < spaceCount()) parkingSpaceInit += 1;
    for (const auto& s : parkingSpaces)
        if (s && s->CurrentStatus() == ParkingSpaceStatus::Lock) {
            s->UnlockParkingSpace();
            return;
        }
}

void ParkingLotManager::UnlockFullParkingSpace() {
    parkingSpaceInit = spaceCount();
    for (const auto& s : parkingSpaces)
        if (s && s->CurrentStatus() == ParkingSpaceStatus::Lock) s->UnlockParkingSpace();
}

// Only the count grows here; the space's own status is not touched.
void ParkingLotManager::UnlockParkingByAds() {
    if (parkingSpaceInit < spaceCount()) parkingSpaceInit += 1;
}

// Adds the VIP space to the ordinary list, from where `GetParkingSpace` and the saved-car lookup
// can find it. Until then it is not among `parkingSpaces`.
void ParkingLotManager::UnlockVipParkingSpace() {
    ParkingSpace* vip = vipParkingSpace.get();
    if (!vip) return;
    // Opened once: a second call would count the same space twice.
    if (std::ranges::any_of(parkingSpaces, [vip](const auto& s) { return s.get() == vip; })) return;
    vip->object().setActive(true);
    vip->UnlockVipParkingSpace();
    // Inserting at the front shifts the index of every other space by one, which matters to code
    // that pairs spaces with saved data by index.
    parkingSpaces.insert(parkingSpaces.begin(), vipParkingSpace);
    parkingSpaceInit += 1;
}

void ParkingLotManager::ChangeParkingLotCoverStatus(bool status) {
    if (parkingCover) parkingCover->setActive(status);
}

// The flag makes the purchase last: `InitParkingSpace` opens the space again at each level start.
// The call below opens it in the level being played.
void ParkingLotManager::BuyParkingLot() {
    IsParkingLotPurchased(true);
    UnlockOneMoreParkingSpace();
    purchaseParkingLotAtLevel(kerb::data::Profile::LevelDisplay());
}

void ParkingLotManager::BuyParkingLot2() {
    IsParkingLot2Purchased(true);
    UnlockOneMoreParkingSpace();
}

void ParkingLotManager::BuyFullParkingLot() {
    IsFullParkingLotPurchased(true);
    UnlockFullParkingSpace();
}

void ParkingLotManager::TakeRescueLiveOpsReward() {
    rescueLiveOpsRewardTaken(true);
    UnlockOneMoreParkingSpace();
}

// --- cars and level elements
// ----------------------------------------------------------------------------------

void ParkingLotManager::AddMoreCarToGame(CarControl& car) {
    // A car already in the list is not added again, so the loops over `carsInGame` visit it once.
    if (std::ranges::none_of(carsInGame, [&](const auto& h) { return h.get() == &car; }))
        carsInGame.push_back(car.handle<CarControl>());
}

void ParkingLotManager::CheckMysteryCarInParking() {
    const auto cars = carsInGame; // a reveal may change nothing here, but the list is the car park's
    for (const auto& h : cars)
        if (CarControl* car = h.get()) car->TryUnlockMystery();
}

void ParkingLotManager::StopAllConveyorBelt() {
    for (const auto& b : conveyors)
        if (b) b->StopConveyorBelt();
}

void ParkingLotManager::ContinueAllConveyorBelt() {
    for (const auto& b : conveyors)
        if (b) b->ContinueConveyorBelt();
}

// The colours are gathered afresh on each call, from active cones only, so a cone that has been
// switched off stops blocking its colour at once.
bool ParkingLotManager::CheckIfColorInConeColor(ObjectColor color) {
    coneColors.clear();
    for (const auto& c : cones)
        if (c && c->object().activeInHierarchy()) coneColors.push_back(c->coneInfo.coneColor);
    return std::ranges::find(coneColors, color) != coneColors.end();
}

void ParkingLotManager::UpdateAllCar() {
    for (const auto& h : carsInGame)
        if (CarControl* car = h.get()) car->UpdateCarDisplay();
}

// --- the build
// ------------------------------------------------------------------------------------------------

void ParkingLotManager::start() {
    // The build order matters: spaces first, then the level's elements, and the saved car park
    // last, since it corrects the spaces opened before it and puts its own cars into them.
    Gameplay* gameplay = Gameplay::Instance();
    if (!gameplay) return;
    // Keeps the level's figure within the spaces that exist: a level asking for 9 where there are
    // 7 gets 7, and a negative figure gets 0.
    parkingSpaceInit = std::clamp(gameplay->CurrentSaveData().LevelData.ParkingSpaceInit, 0, spaceCount());
    InitParkingSpace();
    GenerateCars();
    GenerateGarages();
    GenerateConveyorBelt();
    GenerateCone();
    InitParkingSavedData();
}

// Opens the level's own spaces, then those the player owns on top. With 3 from the level and two
// single-space flags set, 5 are open, if there are that many.
void ParkingLotManager::InitParkingSpace() {
    showGuestCount();
    for (int i = 0; i < spaceCount() && i < parkingSpaceInit; ++i)
        if (parkingSpaces[static_cast<std::size_t>(i)])
            parkingSpaces[static_cast<std::size_t>(i)]->UnlockParkingSpace();
    if (IsParkingLotPurchased()) UnlockOneMoreParkingSpace();
    if (IsParkingLot2Purchased()) UnlockOneMoreParkingSpace();
    if (rescueLiveOpsRewardTaken()) UnlockOneMoreParkingSpace();
    // Last, because it opens whatever is still locked and sets the count to the full number.
    if (IsFullParkingLotPurchased()) UnlockFullParkingSpace();
}

// Builds one pooled car for each entry of the level's list. Entries are taken by reference, so the
// shuffled colour and the area are written back to `Gameplay::cars`.
void ParkingLotManager::GenerateCars() {
    Gameplay& gameplay = *Gameplay::Instance();
    gameplay.ResetDataAnalytic();
    gameplay.hasMysteryCars = false;
    for (CarInfo& info : gameplay.cars) {
        CarControl* car = take<CarControl>(world(), CarPoolName);
        if (!car) continue;
        carsInGame.push_back(car->handle<CarControl>());
        // Must come before `SetCarInfo`, which is given the final colour.
        info.carColor = gameplay.GetColorAfterShuffle(info.carColor);
        info.carArea = CarArea::OnMap;
        car->SetCarInfo(info);
        car->Activate();
    }
}

void ParkingLotManager::GenerateGarages() {
    for (GarageInfo& info : Gameplay::Instance()->garages) {
        // The pool name depends on the facing; a direction without one is logged and that garage
        // is left out.
        const auto name = GaragePoolName(info.direction);
        if (!name) {
            spdlog::error("a garage facing {} has no look; the level cannot place it",
                          memberName(info.direction));
            continue;
        }
        Garage* garage = take<Garage>(world(), *name);
        if (!garage) continue;
        garage->SetGarageInfo(info);
        garage->Activate();
        garages.push_back(garage->handle<Garage>());
    }
}

void ParkingLotManager::GenerateConveyorBelt() {
    for (ConveyorBeltInfo& info : Gameplay::Instance()->conveyors) {
        ConveyorBelt* belt = take<ConveyorBelt>(world(), ConveyorBelt::PoolName);
        if (!belt) continue;
        belt->SetConveyorBelt(info);
        belt->Activate();
        conveyors.push_back(belt->handle<ConveyorBelt>());
    }
}

void ParkingLotManager::GenerateCone() {
    for (const ConeInfo& info : Gameplay::Instance()->cones) {
        // A cone with nothing left to count is not placed, and its colour does not enter
        // `coneColors`.
        if (info.coneValue <= 0) continue;
        Cone* cone = take<Cone>(world(), Cone::PoolName);
        if (!cone) continue;
        cone->SetConeInfo(info);
        cone->Activate();
        cones.push_back(cone->handle<Cone>());
        coneColors.push_back(cone->coneInfo.coneColor);
    }
}

// Lays the saved car park over the freshly built one: opens the spaces that were open, then puts
// back the parked cars with their guests. Unless both the saved level and the saved spaces are
// present, the fresh build stays as it is.
void ParkingLotManager::InitParkingSavedData() {
    const auto& level = SavedPlayingLevel::levelSaveData();
    const auto& saved = SavedPlayingLevel::parkingSpaceData();
    if (!level || !saved) return;
    // A running count for the restore; the recount near the end replaces it. If the save had 4
    // spaces open and a purchase has since opened a fifth, the loop reaches 4 and the recount
    // gives 5.
    parkingSpaceInit = 0;
    const auto& statuses = saved->parkingSpaceStatusList;
    for (std::size_t i = 0; i < parkingSpaces.size(); ++i) {
        ParkingSpace* space = parkingSpaces[i].get();
        // Statuses are matched by index; a space beyond the end of the saved list counts as locked
        // in the save. It is skipped, not locked, so a space opened by `InitParkingSpace` remains
        // open.
        if (!space || i >= statuses.size() || statuses[i] == ParkingSpaceStatus::Lock) continue;
        parkingSpaceInit += 1;
        if (space->CurrentStatus() == ParkingSpaceStatus::Lock) space->UnlockParkingSpace();
    }
    // Comes after the loop, because inserting the VIP space would shift the indexes, and before
    // the cars, because one of them may be parked there.
    if (ParkingSpace* vip = vipParkingSpace.get(); vip &&
                                                   saved->vipParkingStatus != ParkingSpaceStatus::Lock &&
                                                   vip->CurrentStatus() == ParkingSpaceStatus::Lock) {
        UnlockVipParkingSpace();
        vip->UnlockParkingSpace();
    }
    for (const ParkingCarData& data : saved->parkingCarDatas) {
        CarControl* car = take<CarControl>(world(), CarPoolName);
        if (!car) continue;
        CarInfo info = data.carInfo;
        // A parked car has already shown its colour, so it comes back as an ordinary one. `info`
        // is a copy; the saved data keeps its value.
        info.isMysteryCar = false;
        car->SetCarInfo(info);
        // Cars find their space by object name, which does not depend on the list order that the
        // VIP space changes.
        const auto found = std::ranges::find_if(
            parkingSpaces, [&](const auto& s) { return s && s->object().name() == data.parkingSpaceName; });
        if (found == parkingSpaces.end()) {
            // No space of that name: the car is switched off and not listed, so it cannot count as
            // parked.
            car->object().setActive(false);
            continue;
        }
        ParkingSpace& space = **found;
        // Marked busy so that `GetParkingSpace` does not offer it to another car.
        space.ChangeSpaceStatus(ParkingSpaceStatus::Busy);
        car->Activate();
        car->SetParkingSpace(space);
        car->transform().setPosition(space.transform().position());
        // Called after the move, when the car's position is already that of its space.
        car->UpdateStartPosition();
        car->SetGuestToCar(data.guestCount);
        car->UpdateCarDisplay();
        // Added directly and not through `CarEnterParking`, so restoring shows no message and
        // announces no event.
        carInParking.push_back(car->handle<CarControl>());
    }
    // Mystery cars are tried two frames later, once the build has finished. The loop runs over a
    // copy, so a reveal that changes `carsInGame` cannot upset it.
    Vandrel::ComponentExtensions::DoAfterFrames(*this, 2, [this] {
        const auto cars = carsInGame;
        for (const auto& h : cars)
            if (CarControl* car = h.get(); car && car->carInfo.isMysteryCar) car->ForceTryUnlockMystery();
    });
    // The spaces really open: a space bought since the snapshot was taken is open and counts.
    parkingSpaceInit = static_cast<std::int32_t>(std::ranges::count_if(
        parkingSpaces, [](const auto& s) { return s && s->CurrentStatus() != ParkingSpaceStatus::Lock; }));
    // Wakes the boarding step, which would otherwise wait for the next car to park although
    // restored cars may have free seats.
    canProcess = true;
}

// Shows the length of the level's whole guest list, not just of the guests standing in the queue.
// Does nothing without a text or a `Gameplay`.
void ParkingLotManager::showGuestCount() {
    Gameplay* gameplay = Gameplay::Instance();
    if (guestCountText && gameplay) guestCountText->text = std::to_string(gameplay->guest.size());
}

// Counts live handles only, since a destroyed car stays in the list until `CarLeaveParking` next
// sweeps it. The full-car-park tests rely on this count, not on the list's size.
int ParkingLotManager::parkedCount() const {
    return static_cast<int>(std::ranges::count_if(carInParking, [](const auto& h) { return h.alive(); }));
}

} // namespace Game::Gameplay::Scripts
