// A cone: a coloured road block with a number on it. It stands in the car park as an obstacle until as many
// guests of its colour have left in full cars as its number says, counting down as they leave; then it
// breaks, says so, and vanishes. Cones are pooled ("Cone").
#pragma once

#include "data/event_manager.hpp"
#include "engine/core/handle.hpp"
#include "engine/pool/poolable.hpp"
#include "engine/routine/routine.hpp"
#include "engine/tween/tween_ref.hpp"
#include "framework/node.hpp"
#include "game/level/level_records.hpp"

#include <any>
#include <cstdint>
#include <string_view>

namespace kerb::engine {
class PolygonCollider2D;
class SpriteRenderer;
} // namespace kerb::engine
namespace Vandrel {
class Text;
}

namespace Game::Gameplay::Scripts {

class Cone : public Vandrel::Node, public kerb::engine::Poolable {
  public:
    static constexpr std::string_view PoolName = "Cone";

    // The cone's record; the cone writes its colour (after the replay remap) and, when asked, its position.
    ConeInfo coneInfo;
    kerb::engine::Handle<kerb::engine::SpriteRenderer> coneRenderer;
    kerb::engine::Handle<kerb::engine::PolygonCollider2D> coneCollider;
    kerb::engine::Handle<Vandrel::Text> coneCount;
    // The lucky item the cone carries, shown while the record says it carries one.
    kerb::engine::Handle<kerb::engine::Object> luckyMark;
    // The starting number, and the number shown.
    std::int32_t coneValue = 0;
    std::int32_t currentValue = 0;
    // Drawing order = sortingOrderBase - world y - offset.
    std::int32_t sortingOrderBase = 5000;
    std::int32_t offset = 0;
    // Counting speed, in numbers per second.
    float reduceSpeed = 2;
    // The break animation has finished.
    bool canDeactivate = false;
    kerb::engine::TweenRef countTween;

    void SetConeInfo(const ConeInfo& info);
    void ConeInitialize();
    void Activate() override;
    // Gives the cone a lucky item (or takes it away): the record says so, the mark shows, and the break
    // reports it.
    void SetLuckyItem(bool hasLuckyItem);
    // The record with the cone's current position.
    [[nodiscard]] const ConeInfo& GetConeInfo();
    // The starting number less the guests of its colour that have left; 0 or below once broken.
    [[nodiscard]] std::int32_t GetRealValue() const;
    // Heard on the global bus at every change of the departed guests' counts.
    void UpdateConeStatus(const std::any& data);
    void AnimDeactivate();

    void onEnable() override;
    void onDisable() override;
    void onTakenFromPool() override;

  private:
    void ShowValue(std::int32_t value);
    void Punch();
    void UpdateOrderSorting();
    kerb::engine::Routine WaitAndDeactivate();

    // Set once the cone has broken, so that it breaks and reports it once.
    bool broken_ = false;
    kerb::engine::TweenRef punch_;
};

} // namespace Game::Gameplay::Scripts
