// A garage at the edge of the car park with a queue of cars inside. Whenever the space before its exit is
// clear and the car it let out last has gone (or is on its way to a space), it rolls out the next car,
// which then stands in the car park like any other. It shows how many cars are left and a light in the
// colour of the next one. Garages are pooled by heading ("GarageTop", "GarageTopLeft", "GarageLeft",
// "GarageRight", "GarageTopRight").
#pragma once

#include "engine/collision/layers.hpp"
#include "engine/core/handle.hpp"
#include "engine/pool/poolable.hpp"
#include "engine/tween/tween_ref.hpp"
#include "framework/node.hpp"
#include "game/level/level_records.hpp"

#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace kerb::engine {
class Object;
class PolygonCollider2D;
class SpriteRenderer;
} // namespace kerb::engine
namespace Vandrel {
class Text;
}

namespace Game::Gameplay::Scripts {

class CarControl;

// The pooled garage's object name for a heading; nothing for a heading that has no garage look.
[[nodiscard]] std::optional<std::string_view> GaragePoolName(Directions heading);

class Garage : public Vandrel::Node, public kerb::engine::Poolable {
  public:
    // The level's record (the level in play holds it; an empty record of the garage's own until it is given
    // one). Its `cars` are the queue, from which released cars are removed, so a save sees what is left.
    GarageInfo* garageInfo = &ownInfo_;
    // The exit area while a small or medium car (entrance4Slot) or a big one (entrance10Slot) rolls out.
    kerb::engine::Handle<kerb::engine::PolygonCollider2D> entrance4Slot;
    kerb::engine::Handle<kerb::engine::PolygonCollider2D> entrance10Slot;
    // Where a released car starts, inside the garage.
    kerb::engine::Handle<kerb::engine::Object> spawnPoint;
    kerb::engine::Handle<kerb::engine::SpriteRenderer> garageDisplay;
    // Holds the picture, the light and the count, which stay upright however the garage is turned.
    kerb::engine::Handle<kerb::engine::Object> uprightParts;
    // The light in the next car's colour.
    kerb::engine::Handle<kerb::engine::SpriteRenderer> lightDisplay;
    // What the exit check hits.
    kerb::engine::LayerMask layerMask = kerb::engine::kAllLayers;
    // The origin of the exit check.
    kerb::engine::Handle<kerb::engine::Object> rayPoint;
    kerb::engine::Handle<Vandrel::Text> carCount;
    // The exit check runs.
    bool canCheck = true;
    // x and y: the exit check box's width and height before the level's scale.
    glm::vec3 v3{0.9F, 0.9F, 0.0F};
    std::int32_t sortingOrderBase = 5000;
    std::int32_t offset = 0;
    // The car released last, while it may still hold the exit.
    kerb::engine::Handle<CarControl> prevCar;

    // Keeps `info`, which must outlive the garage's use of it.
    void SetGarageInfo(GarageInfo& info);
    void UpdateLight();
    void UpdateOrderSorting();
    [[nodiscard]] const GarageInfo& GetGarageInfo();
    // Whether the exit box, cast 2.5 units ahead, hits nothing.
    [[nodiscard]] bool ExitIsClear();

    void update() override;
    void onTakenFromPool() override;

  private:
    void MoveCar();
    // The released car grows out of the garage to `exitPlace`.
    void RollOut(CarControl& car, glm::vec3 exitPlace);
    void ShowCount();
    [[nodiscard]] bool PrevCarHasGone();
    [[nodiscard]] bool OtherGarageRollsOut() const;
    // Tap input back on after a release, unless something else still holds it off.
    void RestoreTapInput() const;

    GarageInfo ownInfo_;
    kerb::engine::SequenceRef rollOut_;
};

} // namespace Game::Gameplay::Scripts
