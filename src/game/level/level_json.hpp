// The level format: one JSON object whose "LevelData" object holds "LevelScaleFactor", "ParkingSpaceInit",
// "GuestColor" (colours as integers), "CarInfo", "GarageInfo", "ConveyorBeltInfo" and "ConeInfo" (arrays of
// element objects keyed by their records' field names). Positions are {"x", "y", "z"}; enumerations are
// their integer values. Written indented, in that order.
//
// A level that cannot be played is refused whole with an error naming the file: text that is not JSON, a
// value of the wrong kind, a number outside its enumeration, or a garage facing a way it has no look for.
// What is merely missing keeps its default.
#pragma once

#include "game/level/json_fields.hpp"
#include "game/level/level_records.hpp"
#include "game/level/load_result.hpp"
#include "platform/file_system.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace Game::Gameplay::Scripts {

[[nodiscard]] Result<LevelSaveData> readLevel(std::string_view text, std::string_view fileName);
// Reads the file through `fs`; a missing or unreadable file is an error as a bad one is.
[[nodiscard]] Result<LevelSaveData> readLevelFile(kerb::platform::FileSystem& fs,
                                                  const std::filesystem::path& file);
[[nodiscard]] std::string writeLevel(const LevelSaveData& level);

// The stored fields of each record in their order, for json::fromJson and json::toJson; records of other
// files that hold these (such as the saved level's parked cars) list them as fields of their own.
template <class V, json::RecordOf<CarInfo> S> void fields(V& v, S& car) {
    v("carColor", car.carColor);
    v("carSize", car.carSize);
    v("carPosition", car.carPosition);
    v("carDirection", car.carDirection);
    v("carArea", car.carArea);
    v("isMysteryCar", car.isMysteryCar);
}

template <class V, json::RecordOf<GarageInfo> S> void fields(V& v, S& garage) {
    v("garagePosition", garage.garagePosition);
    v("direction", garage.direction);
    v("cars", garage.cars);
}

template <class V, json::RecordOf<ConveyorBeltInfo> S> void fields(V& v, S& belt) {
    v("conveyorBeltPosition", belt.conveyorBeltPosition);
    v("cars", belt.cars);
    v("conveyorSpeedFactor", belt.conveyorSpeedFactor);
    v("conveyorTimeFactor", belt.conveyorTimeFactor);
}

template <class V, json::RecordOf<ConeInfo> S> void fields(V& v, S& cone) {
    v("conePosition", cone.conePosition);
    v("coneColor", cone.coneColor);
    v("coneType", cone.coneType);
    v("coneValue", cone.coneValue);
    v("hasLuckyItem", cone.hasLuckyItem);
}

template <class V, json::RecordOf<LevelSaveDataItem> S> void fields(V& v, S& item) {
    v("LevelScaleFactor", item.LevelScaleFactor);
    v("ParkingSpaceInit", item.ParkingSpaceInit);
    v("GuestColor", item.GuestList);
    v("CarInfo", item.CarList);
    v("GarageInfo", item.GarageList);
    v("ConveyorBeltInfo", item.ConveyorBeltList);
    v("ConeInfo", item.ConeList);
}

template <class V, json::RecordOf<LevelSaveData> S> void fields(V& v, S& level) {
    v("LevelData", level.LevelData);
}

} // namespace Game::Gameplay::Scripts
