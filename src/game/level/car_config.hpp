// The car configuration table of a theme: how cars of each colour and size look, how many seats each size
// has and where they are, each heading's angle, arrow and collision shapes, the garage lights and the
// cones. The level in play takes it from the current theme and hands it to cars, garages and cones.
//
// Pictures are held as sprites naming their art; animations as the names of animation controllers, which
// the drawing side resolves when it uses them. Points are in the car's (or cone's) own units at scale 1.
#pragma once

#include "engine/render/sprite.hpp"
#include "game/level/level_enums.hpp"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

namespace Game::Gameplay::Scripts {

using Picture = std::optional<kerb::engine::Sprite>;

// The look of one colour and size.
struct CarInfoConfig {
    ObjectColor carColor = ObjectColor::None;
    CarSize carSize = CarSize::Small4Slots;
    std::string carAnimation;
};

// Seats of one size.
struct CarSizeConfig {
    CarSize carSize = CarSize::Small4Slots;
    std::int32_t slot = 0;
    // One per seat, on the car's picture.
    std::vector<glm::vec2> slotPosition;
};

// The shapes of one size at one heading.
struct ColliderConfig {
    CarSize carSize = CarSize::Small4Slots;
    // The collision polygon; also a garage's exit area for this heading and size.
    std::vector<glm::vec2> colliderPoint;
    std::vector<glm::vec2> touchAreaPoints;
    glm::vec2 arrowPosition{0.0F};
    Picture mysteryCarDisplay;
};

// One heading.
struct CarDirection {
    Directions directions = Directions::Top;
    // The car's rotation for this heading, in degrees.
    glm::vec3 angle{0.0F};
    Picture arrow;
    // Shown instead of the arrow on a hidden mystery car.
    Picture question;
    std::vector<ColliderConfig> colliderConfigs;
};

struct GarageLight {
    ObjectColor lightColor = ObjectColor::None;
    Picture lightSprite;
};

struct ConeTypeConfig {
    ObjectColor coneColor = ObjectColor::None;
    Picture coneSprite;
};

// One cone shape.
struct ConeConfig {
    ConeType coneType = ConeType::Horizontal;
    std::vector<ConeTypeConfig> coneTypeConfigs;
    std::vector<glm::vec2> coneColliderPoints;
};

class CarConfig {
  public:
    std::vector<CarInfoConfig> CarConfigs;
    std::vector<CarSizeConfig> CarSlots;
    std::vector<CarDirection> CarDirections;
    std::vector<GarageLight> GarageLights;
    std::vector<ConeConfig> ConeConfigs;
    // Cars show their heading arrow.
    bool ShowDirection = true;

    [[nodiscard]] const CarInfoConfig* GetCarConfig(ObjectColor color, CarSize size) const;
    [[nodiscard]] std::int32_t GetCarSlot(CarSize size) const;
    [[nodiscard]] const std::vector<glm::vec2>& GetCarSlotPosition(CarSize size) const;
    [[nodiscard]] glm::vec3 GetCarAngle(Directions heading) const;
    [[nodiscard]] const CarDirection* GetCarDirection(Directions heading) const;
    [[nodiscard]] const ColliderConfig* GetColliderConfig(Directions heading, CarSize size) const;
    [[nodiscard]] const std::vector<glm::vec2>& GetCarCollider(Directions heading, CarSize size) const;
    [[nodiscard]] const GarageLight* GetGarageLight(ObjectColor color) const;
    [[nodiscard]] const ConeConfig* GetConeConfig(ConeType type) const;
    // None when the shape has no row, or its row no picture of the colour.
    [[nodiscard]] const ConeTypeConfig* GetConeTypeConfig(ConeType type, ObjectColor color) const;
};

} // namespace Game::Gameplay::Scripts
