// The level in progress, kept across restarts of the game. While a level is played the game writes a
// snapshot of it into the preferences under "_saved_playing_level": what is left of the level, in the level
// format, and the state of the car park. When the same displayed level starts again the level is built
// from the snapshot instead of its file, and the car park puts its spaces and parked cars back.
//
// The stored record is the compact JSON of PlayingLevelData; its two inner texts are Base64 of GZip of the
// indented JSON of a LevelSaveData and of a ParkingSpaceData.
//
// A snapshot is written only when it is whole: while a guest walks to a car, or a car drives, rolls back,
// flies to the VIP space or rolls out of a garage, the write waits for the scene to settle. A stored text
// that cannot be read is deleted, and so is a snapshot whose level has no guests left.
//
// The loaded snapshot is state of the run, kept on the world.
#pragma once

#include "game/level/level_records.hpp"
#include "game/level/load_result.hpp"
#include "game/puzzle/parking_space.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts {

// One parked car: its record, the object name of its space and its seated guests.
struct ParkingCarData {
    CarInfo carInfo;
    std::string parkingSpaceName;
    std::int32_t guestCount = 0;

    friend bool operator==(const ParkingCarData&, const ParkingCarData&) = default;
};

// The car park: one status per ordinary space in the car park's order (the VIP space apart), the VIP
// space's status, and the parked cars in their order of arrival.
struct ParkingSpaceData {
    std::vector<ParkingSpaceStatus> parkingSpaceStatusList;
    ParkingSpaceStatus vipParkingStatus = ParkingSpaceStatus::Lock;
    std::vector<ParkingCarData> parkingCarDatas;

    friend bool operator==(const ParkingSpaceData&, const ParkingSpaceData&) = default;
};

// The stored record.
struct PlayingLevelData {
    std::int32_t levelDisplay = 0;
    std::string levelSaveData;
    std::string parkingSpaceData;
};

// What a snapshot is checked against before it is resumed: the car park's ordinary spaces in their order,
// and the name of its VIP space.
struct SceneSpaces {
    std::vector<std::string> ordinary;
    std::string vip;
};

class SavedPlayingLevel {
  public:
    static constexpr std::string_view Key = "_saved_playing_level";
    static constexpr std::string_view FirstOpen5d3Key = "_is_first_open_5d3";
    // The object name by which the writer knows the VIP space.
    static constexpr std::string_view VipSpaceName = "ParkingSpace1";

    // --- the loaded snapshot ------------------------------------------------------------------------------
    [[nodiscard]] static std::int32_t levelDisplay();
    [[nodiscard]] static const std::optional<LevelSaveData>& levelSaveData();
    [[nodiscard]] static const std::optional<ParkingSpaceData>& parkingSpaceData();
    [[nodiscard]] static bool HasSaveData() { return levelSaveData().has_value(); }

    // Writes a snapshot of the level in play, now or, when the scene is not settled, as soon as it is
    // (unless the level has ended by then). Nothing on displayed level 1 or while saving is switched off.
    static void SavePlayingLevel();
    // Reads the stored snapshot into memory; called when the level in play is made.
    static void LoadSavedPlayingLevel();
    // Forgets the snapshot and deletes the stored one.
    static void CleanSaveData();
    // Whether saving is switched on: the remote switch, read once after the remote fetch has ended.
    static bool CheckIfEnableSave();
    // True while the preferences lack "_is_first_open_5d3".
    [[nodiscard]] static bool isFirstOpen5d3();
    static void isFirstOpen5d3(bool value);

    // Whether the scene is settled enough to be written: no guest walking to a car, no car away from its
    // place (driving, rolling back or flying to the VIP space) and no garage rolling a car out.
    [[nodiscard]] static bool IsSettled(kerb::engine::World& world);
    // Whether the loaded snapshot can be put back into a car park with these spaces: one status per
    // ordinary space, and every parked car in a distinct space that the snapshot holds open.
    [[nodiscard]] static bool FitsScene(const SceneSpaces& spaces);

    // --- the stored form ------------------------------------------------------------------------------
    [[nodiscard]] static std::string Write(const PlayingLevelData& record);
    [[nodiscard]] static std::string WriteParkingSpaceData(const ParkingSpaceData& data);
    [[nodiscard]] static Result<ParkingSpaceData> ReadParkingSpaceData(std::string_view text);

  private:
    static void writeNow(kerb::engine::World& world);
};

} // namespace Game::Gameplay::Scripts
