// The bundle in which a level's element lists travel together: the saved level in progress gathers what
// is left of a level into one and hands it to LevelSaveDataItem::ChangeLevelData.
#pragma once

#include "game/level/level_records.hpp"

#include <vector>

namespace Game::Gameplay::Scripts {

struct DataElements {
    // The guests still to board, front first.
    std::vector<ObjectColor> guestData;
    std::vector<CarInfo> carData;
    std::vector<GarageInfo> garageData;
    std::vector<ConveyorBeltInfo> conveyorData;
    std::vector<ConeInfo> coneData;
};

} // namespace Game::Gameplay::Scripts
