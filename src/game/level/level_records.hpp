// The records a level is made of, as level files and the saved level in progress hold them: the level
// itself with its guests, and its cars, garages, conveyor belts and cones. They are plain values; copying
// one copies its lists. The JSON form is in level_json.hpp.
#pragma once

#include "game/level/level_enums.hpp"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace Game::Gameplay::Scripts {

struct DataElements;

// The colour a level's colour becomes while a completed game replays its levels with permuted colours.
using ColorRemap = std::function<ObjectColor(ObjectColor)>;

// One car: on the map, queued in a garage or on a belt, or saved. For a queued car only its colour, size
// and mystery flag matter; the garage or belt gives it a place and heading when it lets the car out.
struct CarInfo {
    ObjectColor carColor = ObjectColor::None;
    CarSize carSize = CarSize::Small4Slots;
    glm::vec3 carPosition{0.0F};
    Directions carDirection = Directions::Top;
    // Set by the car park when it places the car; what a file says is not used.
    CarArea carArea = CarArea::OnMap;
    // Hides its colour until its way is clear.
    bool isMysteryCar = false;

    [[nodiscard]] CarInfo Copy() const { return *this; }
    friend bool operator==(const CarInfo&, const CarInfo&) = default;
};

// A garage and its queue, first out first.
struct GarageInfo {
    glm::vec3 garagePosition{0.0F};
    Directions direction = Directions::Top;
    std::vector<CarInfo> cars;

    // A copy whose queued cars carry their colours through `remap`.
    [[nodiscard]] GarageInfo GetGarageInfoAfterShuffle(const ColorRemap& remap) const;
    friend bool operator==(const GarageInfo&, const GarageInfo&) = default;
};

// A conveyor belt and the cars it still has to deliver, first out first.
struct ConveyorBeltInfo {
    glm::vec3 conveyorBeltPosition{0.0F};
    std::vector<CarInfo> cars;
    // Multiplies the scrolling speed of the belt's picture.
    float conveyorSpeedFactor = 1;
    // Multiplies the interval between two cars the belt lets out.
    float conveyorTimeFactor = 1;

    // A copy whose queued cars carry their colours through `remap`: what a resumed level must still deliver.
    [[nodiscard]] ConveyorBeltInfo Copy(const ColorRemap& remap) const;
    friend bool operator==(const ConveyorBeltInfo&, const ConveyorBeltInfo&) = default;
};

// A road block that breaks once `coneValue` guests of its colour have left; one with a value of 0 or
// less is not placed.
struct ConeInfo {
    glm::vec3 conePosition{0.0F};
    ObjectColor coneColor = ObjectColor::None;
    ConeType coneType = ConeType::Horizontal;
    std::int32_t coneValue = 0;
    // Reported when the cone breaks.
    bool hasLuckyItem = false;

    [[nodiscard]] ConeInfo Clone() const { return *this; }
    friend bool operator==(const ConeInfo&, const ConeInfo&) = default;
};

struct LevelSaveDataItem {
    // Scale of the level's cars and of the garages' exit check.
    float LevelScaleFactor = 1;
    // Parking spaces open when the level starts.
    std::int32_t ParkingSpaceInit = 4;
    // The guests' colours in queue order, front first.
    std::vector<ObjectColor> GuestList;
    // The cars standing in the car park.
    std::vector<CarInfo> CarList;
    std::vector<GarageInfo> GarageList;
    std::vector<ConveyorBeltInfo> ConveyorBeltList;
    std::vector<ConeInfo> ConeList;

    // Takes the scale, the open spaces and the five lists of `elements`, which are moved, not copied.
    void ChangeLevelData(float scaleFactor, std::int32_t parkingSpaceInit, DataElements&& elements);
    friend bool operator==(const LevelSaveDataItem&, const LevelSaveDataItem&) = default;
};

// A level file's root.
struct LevelSaveData {
    LevelSaveDataItem LevelData;

    friend bool operator==(const LevelSaveData&, const LevelSaveData&) = default;
};

// The level files of the game as text resources, by name. Levels are loaded by path; nothing reads it.
struct LevelTable {
    std::vector<std::string> levelTextAssets;
};

} // namespace Game::Gameplay::Scripts
