// A conveyor belt: it carries a queue of cars past the car park. Every interval it puts the next queued car
// at its start and the car rides along the belt's path; the player may tap a riding car to send it to a
// space like any other. A car that reaches the end untaken leaves the belt and goes back to the end of the
// queue. The car park stops and resumes all belts together. Belts are pooled ("ConveyorBelt").
#pragma once

#include "engine/core/handle.hpp"
#include "engine/pool/poolable.hpp"
#include "framework/node.hpp"
#include "game/level/level_records.hpp"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace kerb::engine {
class Object;
class SplinePath;
class SpriteRenderer;
} // namespace kerb::engine

namespace Game::Gameplay::Scripts {

class CarControl;
class RepeatingBelt;

class ConveyorBelt : public Vandrel::Node, public kerb::engine::Poolable {
  public:
    static constexpr std::string_view PoolName = "ConveyorBelt";

    // The level's record of the belt (the level in play holds it; an empty record of the belt's own until
    // it is given one). Released cars leave its queue, and cars that come back from the end rejoin it.
    ConveyorBeltInfo* conveyorBeltInfo = &ownInfo_;
    // The records of the cars riding the belt now, and the cars, oldest first.
    std::vector<CarInfo> carInfoInBelt;
    std::vector<kerb::engine::Handle<CarControl>> carInBelt;
    // The path the cars ride; one node, at its end. Made from the points below `pathPoints`, in order,
    // wherever the belt stands when it is given its record.
    std::shared_ptr<const kerb::engine::SplinePath> splineComputer;
    kerb::engine::Handle<kerb::engine::Object> pathPoints;
    // Where a released car is placed.
    kerb::engine::Handle<kerb::engine::Object> beginPos;
    // The belt's scrolling pictures.
    std::vector<kerb::engine::Handle<RepeatingBelt>> belts;
    // Seconds between two released cars, before the level's factor.
    float timeToAddCar = 2;
    // Time left to the next release.
    float timer = 0;
    bool conveyorStop = false;
    // The cars this belt must still deliver (queued and riding), colours remapped: what a save stores.
    ConveyorBeltInfo cacheConveyorBeltInfo;

    ConveyorBelt() = default;
    ConveyorBelt(const ConveyorBelt&) = delete;
    ConveyorBelt& operator=(const ConveyorBelt&) = delete;

    // The queue still to release, front first: the record's list.
    [[nodiscard]] std::vector<CarInfo>& cars() { return conveyorBeltInfo->cars; }

    // Keeps `info`, which must outlive the belt's use of it.
    void SetConveyorBelt(ConveyorBeltInfo& info);
    void Activate() override;
    void StopConveyorBelt();
    void ContinueConveyorBelt();
    // A riding car leaves the belt for the road.
    void CarLeaveConveyorBelt(CarControl& car);
    // The oldest riding car reached the end untaken and leaves the belt.
    void OnCarDeactivate();
    [[nodiscard]] const ConveyorBeltInfo& GetConveyorBeltInfo();
    [[nodiscard]] const ConveyorBeltInfo& ConveyorInfo() const { return *conveyorBeltInfo; }
    [[nodiscard]] const std::vector<kerb::engine::Handle<CarControl>>& CarsInBelt() const {
        return carInBelt;
    }

    void awake() override;
    void update() override;
    void onTakenFromPool() override;

  private:
    [[nodiscard]] bool CanAddCarToConveyorBelt();
    void AddCarToConveyorBelt();
    void BuildPath();

    ConveyorBeltInfo ownInfo_;
    float interval_ = 2;
    // The belt's pictures with their order among themselves, as the layout gives it; the belt lies under
    // the cars that ride it.
    std::vector<std::pair<kerb::engine::Handle<kerb::engine::SpriteRenderer>, int>> pictureOrders_;
};

} // namespace Game::Gameplay::Scripts
