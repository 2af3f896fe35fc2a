/*
 * Saves the level in progress to the preferences and reads it back. A save request writes at once
 * when the scene is settled; otherwise one routine waits for that and then asks again. The record
 * is JSON holding two compressed documents, the level and the car park, and loading undoes these
 * layers in reverse, deleting a record that fails at any step. What was loaded stays in per-world
 * state, where FitsScene can compare it with the scene's spaces before it is used.
 */
#include "game/puzzle/saved_playing_level.hpp"

#include "data/profile.hpp"
#include "engine/routine/routine_runner.hpp"
#include "game/level/data_elements.hpp"
#include "game/level/level_json.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/cone.hpp"
#include "game/puzzle/conveyor_belt.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/garage.hpp"
#include "game/puzzle/guest.hpp"
#include "game/puzzle/guest_manager.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "platform/local_stores.hpp"
#include "platform/typed_store.hpp"

#include <algorithm>
#include <set>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

using kerb::data::Profile;
using kerb::engine::World;

// These names are the keys of saves already on the device, so renaming one breaks reading them.
template <class V, json::RecordOf<ParkingCarData> S> void fields(V& v, S& car) {
    v("carInfo", car.carInfo);
    v("parkingSpaceName", car.parkingSpaceName);
    v("guestCount", car.guestCount);
}

template <class V, json::RecordOf<ParkingSpaceData> S> void fields(V& v, S& data) {
    v("parkingSpaceStatusList", data.parkingSpaceStatusList);
    v("vipParkingStatus", data.vipParkingStatus);
    v("parkingCarDatas", data.parkingCarDatas);
}

template <class V, json::RecordOf<PlayingLevelData> S> void fields(V& v, S& record) {
    v("levelDisplay", record.levelDisplay);
    v("levelSaveData", record.levelSaveData);
    v("parkingSpaceData", record.parkingSpaceData);
}

namespace {

// Kept in the world's statics, so each world has its own copy.
struct SavedLevelState {
    std::int32_t levelDisplay = 0;
    std::optional<LevelSaveData> levelSaveData;
    std::optional<ParkingSpaceData> parkingSpaceData;
    std::optional<LevelSaveData> currentLevelData;
    bool isFetched = false;
    bool isEnableSave = false;
    // The write that waits for the scene to settle.
    kerb::engine::RoutineHandle waiting;
};

// Null when there is no current world; the public getters then fall back to 0, an empty optional
// or false.
SavedLevelState* state() {
    World* world = World::current();
    return world ? &world->statics<SavedLevelState>() : nullptr;
}

kerb::platform::Preferences* preferences() {
    World* world = World::current();
    return world ? kerb::platform::LocalStores::Of(*world).preferences : nullptr;
}

template <class T> bool live(const kerb::engine::Handle<T>& h) {
    return h && h->object().activeInHierarchy();
}

// A car that stands at its place, neither driving, rolling back nor flying to the VIP space.
bool standing(const CarControl& car) {
    return car.canInteract && !car.isGoToParking && !car.IsMoving();
}

// The routine runs on the Gameplay component and holds the world by reference across the wait.
kerb::engine::Routine writeWhenSettled(World& world) {
    co_await kerb::engine::until([&world] { return SavedPlayingLevel::IsSettled(world); });
    const Gameplay* gameplay = world.findFirst<Gameplay>();
    // A level that ended meanwhile has cleared its save; nothing is written over that.
    if (gameplay && gameplay->CurrentPhase() != GamePhase::Win && gameplay->CurrentPhase() != GamePhase::Lose)
        SavedPlayingLevel::SavePlayingLevel();
}

} // namespace

std::int32_t SavedPlayingLevel::levelDisplay() {
    const SavedLevelState* s = state();
    return s ? s->levelDisplay : 0;
}

const std::optional<LevelSaveData>& SavedPlayingLevel::levelSaveData() {
    // A static empty value lets the function return a valid reference even without a world.
    static const std::optional<LevelSaveData> none;
    const SavedLevelState* s = state();
    return s ? s->levelSaveData : none;
}

const std::optional<ParkingSpaceData>& SavedPlayingLevel::parkingSpaceData() {
    static const std::optional<ParkingSpaceData> none;
    const SavedLevelState* s = state();
    return s ? s->parkingSpaceData : none;
}

bool SavedPlayingLevel::CheckIfEnableSave() {
    SavedLevelState* s = state();
    if (!s) return false;
    // The remote switch is read once, after the values have been fetched, and then kept for this
    // world. Until then the answer is false, so nothing is saved.
    if (!s->isFetched) {
        RemoteValues& remote = RemoteValues::Of(*World::current());
        if (remote.IsFetched()) {
            s->isEnableSave = remote.IsOn(RemoteDefaults::EnableSavePlayingLevel);
            s->isFetched = true;
        }
    }
    return s->isEnableSave;
}

bool SavedPlayingLevel::isFirstOpen5d3() {
    // The key's presence decides, not the number stored under it.
    const kerb::platform::Preferences* prefs = preferences();
    return !prefs || !prefs->hasKey(FirstOpen5d3Key);
}

void SavedPlayingLevel::isFirstOpen5d3(bool value) {
    kerb::platform::Preferences* prefs = preferences();
    if (!prefs) return;
    prefs->setInt(FirstOpen5d3Key, value ? 0 : 1);
    prefs->save();
}

// levelDisplay is left as it was, so the two optionals, not that number, tell whether a save is
// loaded.
void SavedPlayingLevel::CleanSaveData() {
    if (SavedLevelState* s = state()) {
        s->levelSaveData.reset();
        s->parkingSpaceData.reset();
    }
    kerb::platform::Preferences* prefs = preferences();
    if (prefs && prefs->hasKey(Key)) {
        prefs->deleteKey(Key);
        prefs->save();
    }
}

// --- reading
// ------------------------------------------------------------------------------------------------

std::string SavedPlayingLevel::WriteParkingSpaceData(const ParkingSpaceData& data) {
    return json::toJson(data).dump(2);
}

Result<ParkingSpaceData> SavedPlayingLevel::ReadParkingSpaceData(std::string_view text) {
    return json::readDocument<ParkingSpaceData>(text, "saved car park");
}

std::string SavedPlayingLevel::Write(const PlayingLevelData& record) {
    return kerb::platform::dumpCompact(json::toJson(record));
}

void SavedPlayingLevel::LoadSavedPlayingLevel() {
    SavedLevelState* s = state();
    kerb::platform::Preferences* prefs = preferences();
    if (!s || !prefs) return;
    World& world = *World::current();
    const kerb::platform::Settings* settings = kerb::platform::LocalStores::Of(world).settings;
    // On version 5.3 an existing save is wiped once; the flag is written after the wipe, so an
    // interruption in between only repeats it.
    if (settings && settings->getString(kerb::platform::Settings::appVersionKey, "") == "5.3" &&
        isFirstOpen5d3()) {
        CleanSaveData();
        isFirstOpen5d3(false);
    }
    // Cleared before reading, so that a blank or unreadable record cannot leave an earlier level
    // in memory.
    s->levelSaveData.reset();
    s->parkingSpaceData.reset();
    const std::string text = prefs->getString(Key);
    if (kerb::platform::isBlank(text)) return;

    // Deleting the record keeps the same bad text from failing again at the next load.
    auto fault = [](const std::string& why) {
        spdlog::error("the saved level cannot be read ({}) and is deleted", why);
        CleanSaveData();
    };
    auto record = json::readDocument<PlayingLevelData>(text, std::string(Key));
    if (!record) return fault(record.error().message());
    const auto levelText = kerb::platform::TypedStore::decompress(record->levelSaveData);
    const auto spaceText = kerb::platform::TypedStore::decompress(record->parkingSpaceData);
    if (!levelText || !spaceText) return fault("not Base64 of GZip");
    auto levelData = readLevel(*levelText, "saved level");
    if (!levelData) return fault(levelData.error().message());
    auto spaceData = ReadParkingSpaceData(*spaceText);
    if (!spaceData) return fault(spaceData.error().message());
    // A save with an empty guest list has nobody left to board, so it is dropped like an
    // unreadable one.
    if (levelData->LevelData.GuestList.empty()) return fault("no guests left");

    // Assigned only after every check has passed, so the level and car park data are either both
    // set or both empty.
    s->levelDisplay = record->levelDisplay;
    s->levelSaveData = std::move(levelData).value();
    s->parkingSpaceData = std::move(spaceData).value();
}

// Tells whether the saved car park matches the scene's spaces by count and name. With ordinary
// spaces A, B and C, a car saved in B needs the second status in the list to be Busy; a second car
// in B, or one in an unknown space D, makes the save unfit.
bool SavedPlayingLevel::FitsScene(const SceneSpaces& spaces) {
    const auto& data = parkingSpaceData();
    // Equal sizes also keep the index taken from the names below within the status list.
    if (!data || data->parkingSpaceStatusList.size() != spaces.ordinary.size()) return false;
    std::set<std::string> taken;
    for (const ParkingCarData& car : data->parkingCarDatas) {
        if (!taken.insert(car.parkingSpaceName).second) return false;
        ParkingSpaceStatus status = ParkingSpaceStatus::Lock;
        // An empty VIP name means there is no VIP space to match, so the car is looked up among
        // the ordinary ones.
        if (!spaces.vip.empty() && car.parkingSpaceName == spaces.vip) {
            status = data->vipParkingStatus;
        } else {
            const auto it = std::ranges::find(spaces.ordinary, car.parkingSpaceName);
            if (it == spaces.ordinary.end()) return false;
            status = data->parkingSpaceStatusList[static_cast<std::size_t>(it - spaces.ordinary.begin())];
        }
        if (status != ParkingSpaceStatus::Busy || car.guestCount < 0) return false;
    }
    return true;
}

// --- writing
// ------------------------------------------------------------------------------------------------

bool SavedPlayingLevel::IsSettled(World& world) {
    const auto* gameplay = world.findFirst<Gameplay>();
    const auto* lot = world.findFirst<ParkingLotManager>();
    if (!gameplay || !lot) return false;
    if (gameplay->HasMovingCar()) return false;
    for (const auto& car : lot->carsInGame)
        if (live(car) && !standing(*car)) return false;
    // The two counts differ while guests are on their way: 3 counted but 2 seated means wait.
    for (const auto& car : lot->carInParking)
        if (live(car) && car->SeatedGuests() != car->currentGuest) return false;
    for (const auto& garage : lot->garages)
        if (live(garage) && !garage->canCheck) return false;
    // A guest out of the queue and not yet seated walks to a car.
    if (const auto* guests = world.findFirst<GuestManager>())
        for (const auto& guest : guests->guestsInGame)
            if (live(guest) && !guest->isInCar && guests->IndexOf(*guest) < 0) return false;
    return true;
}

void SavedPlayingLevel::SavePlayingLevel() {
    World* world = World::current();
    // Displayed level 1 is never saved.
    if (!world || Profile::LevelDisplay() == 1 || !CheckIfEnableSave()) return;
    if (IsSettled(*world)) return writeNow(*world);
    SavedLevelState& s = *state();
    // One waiting routine serves all requests made meanwhile, because it writes the scene as it
    // stands when it settles, not as it was when asked.
    if (s.waiting.running()) return;
    if (auto* gameplay = world->findFirst<Gameplay>())
        s.waiting = kerb::engine::startRoutine(*gameplay, writeWhenSettled(*world));
}

// Collects the scene into a level of the same form as a loaded one, plus a separate record of the
// parked cars. Callers must have checked IsSettled first.
void SavedPlayingLevel::writeNow(World& world) {
    auto* gameplay = world.findFirst<Gameplay>();
    auto* lot = world.findFirst<ParkingLotManager>();
    kerb::platform::Preferences* prefs = preferences();
    if (!gameplay || !lot || !prefs) return;
    SavedLevelState& s = *state();
    if (!s.currentLevelData) s.currentLevelData.emplace();

    DataElements elements;
    elements.guestData = gameplay->guest;
    // Only cars still on the map go here; parked cars are saved with the spaces below.
    for (const auto& car : lot->carsInGame)
        if (live(car)) elements.carData.push_back(car->GetCarInfo());
    elements.garageData = gameplay->GetGarageInfos();
    for (const auto& belt : lot->conveyors)
        if (belt) elements.conveyorData.push_back(belt->cacheConveyorBeltInfo);
    for (const auto& cone : lot->cones) {
        if (!cone) continue;
        // The position and remaining value go into a local copy, leaving the cone's own info as it
        // is.
        ConeInfo info = cone->coneInfo.Clone();
        info.conePosition = cone->transform().position();
        info.coneValue = cone->GetRealValue();
        elements.coneData.push_back(info);
    }
    // The scale factor and initial space count are carried over from the level as loaded, since
    // only its elements change during play.
    const LevelSaveDataItem& loaded = gameplay->CurrentSaveData().LevelData;
    s.currentLevelData->LevelData.ChangeLevelData(loaded.LevelScaleFactor, loaded.ParkingSpaceInit,
                                                  std::move(elements));

    ParkingSpaceData spaces;
    // The opened VIP space stands at the front of this list and would shift the statuses: for VIP,
    // A, B only those of A and B are stored, matching FitsScene's ordinary list.
    for (const auto& space : lot->parkingSpaces)
        if (space && space->object().name() != VipSpaceName)
            spaces.parkingSpaceStatusList.push_back(space->CurrentStatus());
    if (lot->vipParkingSpace) spaces.vipParkingStatus = lot->vipParkingSpace->CurrentStatus();
    for (const auto& car : lot->carInParking) {
        // A car without a space has no name to be restored by, so it is skipped.
        if (!car || !car->ParkingSpace()) continue;
        spaces.parkingCarDatas.push_back({car->CarInfo(), car->ParkingSpace()->object().name(),
                                          static_cast<std::int32_t>(car->SeatedGuests())});
    }

    PlayingLevelData record;
    record.levelDisplay = Profile::LevelDisplay();
    // Each part is compressed on its own before the outer record is written, the reverse of
    // LoadSavedPlayingLevel.
    record.levelSaveData = kerb::platform::TypedStore::compress(writeLevel(*s.currentLevelData));
    record.parkingSpaceData = kerb::platform::TypedStore::compress(WriteParkingSpaceData(spaces));
    prefs->setString(Key, Write(record));
    prefs->save();
}

} // namespace Game::Gameplay::Scripts
