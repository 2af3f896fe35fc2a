/*
 * Answers lookups in a theme's car table by taking the first row whose enumeration fields match.
 * Lookups that return a pointer give null when no row matches, so callers must test it, while
 * those that return a value or reference pass the row through requireRow with a message naming the
 * missing key. Returned pointers and references lead into the table's own vectors, so they hold
 * only while the table lives and its rows stay unchanged.
 */
#include "game/level/car_config.hpp"

#include "game/level/table_rows.hpp"

namespace Game::Gameplay::Scripts {

namespace {

// The messages are joined with +, which needs an owned string here because memberName yields a
// string_view.
template <class E> std::string named(E e) {
    return std::string(memberName(e));
}

// Shared by the seat count and the seat positions, so both come from the same row even if a size
// is listed twice.
const CarSizeConfig& slotRow(const CarConfig& table, CarSize size) {
    return requireRow(firstRow(table.CarSlots, [&](const CarSizeConfig& r) { return r.carSize == size; }),
                      "car table: no CarSlots row for " + named(size));
}

} // namespace

const CarInfoConfig* CarConfig::GetCarConfig(ObjectColor color, CarSize size) const {
    return firstRow(CarConfigs,
                    [&](const CarInfoConfig& r) { return r.carColor == color && r.carSize == size; });
}

std::int32_t CarConfig::GetCarSlot(CarSize size) const {
    return slotRow(*this, size).slot;
}

const std::vector<glm::vec2>& CarConfig::GetCarSlotPosition(CarSize size) const {
    return slotRow(*this, size).slotPosition;
}

glm::vec3 CarConfig::GetCarAngle(Directions heading) const {
    return requireRow(GetCarDirection(heading), "car table: no CarDirections row for " + named(heading))
        .angle;
}

const CarDirection* CarConfig::GetCarDirection(Directions heading) const {
    return firstRow(CarDirections, [&](const CarDirection& r) { return r.directions == heading; });
}

// Searches in two stages, the heading first and then the size within that heading's own list, so
// null can mean that either is absent.
const ColliderConfig* CarConfig::GetColliderConfig(Directions heading, CarSize size) const {
    const CarDirection* direction = GetCarDirection(heading);
    if (!direction) return nullptr;
    return firstRow(direction->colliderConfigs, [&](const ColliderConfig& r) { return r.carSize == size; });
}

const std::vector<glm::vec2>& CarConfig::GetCarCollider(Directions heading, CarSize size) const {
    return requireRow(GetColliderConfig(heading, size),
                      "car table: no collider for " + named(size) + " facing " + named(heading))
        .colliderPoint;
}

const GarageLight* CarConfig::GetGarageLight(ObjectColor color) const {
    return firstRow(GarageLights, [&](const GarageLight& r) { return r.lightColor == color; });
}

const ConeConfig* CarConfig::GetConeConfig(ConeType type) const {
    return firstRow(ConeConfigs, [&](const ConeConfig& r) { return r.coneType == type; });
}

const ConeTypeConfig* CarConfig::GetConeTypeConfig(ConeType type, ObjectColor color) const {
    const ConeConfig* cone = GetConeConfig(type);
    if (!cone) return nullptr;
    return firstRow(cone->coneTypeConfigs, [&](const ConeTypeConfig& r) { return r.coneColor == color; });
}

} // namespace Game::Gameplay::Scripts
