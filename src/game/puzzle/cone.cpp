/*
 * Dresses a cone from its record, counts its number down as guests leave, and breaks it at zero.
 * While enabled it listens for the guest counts; each change starts a tween from the shown number
 * to the new target. When that tween ends at zero, broken_ is set, the break is reported and the
 * vanishing animation runs. The animation's end sets canDeactivate, which releases the routine
 * that switches the cone off.
 */
#include "game/puzzle/cone.hpp"

#include "engine/collision/collider2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_manager.hpp"
#include "framework/text.hpp"
#include "game/puzzle/car_prefab.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/guest_element_art.hpp"
#include "game/puzzle/guest_element_pool.hpp"
#include "game/puzzle/parking_lot_manager.hpp"

#include <algorithm>
#include <cmath>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

namespace {

// The number's swing when it changes.
constexpr float punchAmount = 0.1F;
constexpr float punchTime = 0.1F;
// The break: a swell, then gone.
constexpr double swellScale = 1.5;
constexpr double swellTime = 0.15;
constexpr double vanishTime = 0.25;

// The nearest whole number, a half going to the even neighbour.
std::int32_t nearestEven(float value) {
    const float floor = std::floor(value);
    const float rest = value - floor;
    auto n = static_cast<std::int32_t>(floor);
    // 2.5 stays at 2 because 2 is even, while 3.5 goes up to 4 because 3 is odd.
    if (rest > 0.5F || (rest == 0.5F && n % 2 != 0)) ++n;
    return n;
}

// Subscribing and unsubscribing both build their handler here, so that the one taken off the bus
// names the same object and method as the one put on.
kerb::data::EventHandler statusHandler(Cone& cone) {
    return {cone, &Cone::UpdateConeStatus};
}

} // namespace

// The tweens are killed before the scales are reset, so that neither can write an old value over
// the fresh state. The numbers themselves are set later, by ConeInitialize.
void Cone::onTakenFromPool() {
    countTween.kill();
    punch_.kill();
    broken_ = false;
    canDeactivate = false;
    transform().localScale = glm::vec3(1.0F);
    if (auto* r = coneRenderer.get()) r->object().transform().localScale = glm::vec3(1.0F);
}

void Cone::onEnable() {
    Node::onEnable();
    kerb::data::EventManager::Subscribe(kerb::data::EventType::GuestStatistical, statusHandler(*this));
}

void Cone::onDisable() {
    if (kerb::data::EventManager::HasInstance())
        kerb::data::EventManager::Unsubscribe(kerb::data::EventType::GuestStatistical, statusHandler(*this));
    Node::onDisable();
}

void Cone::SetConeInfo(const ConeInfo& info) {
    coneInfo = info;
    transform().setPosition(coneInfo.conePosition);
    // The remap is applied at each call, so the record passed in must carry the level's original
    // colour. The record from GetConeInfo is already remapped, and passing it back would remap it
    // twice.
    if (const Gameplay* gameplay = Gameplay::Instance())
        coneInfo.coneColor = gameplay->GetColorAfterShuffle(coneInfo.coneColor);
    ConeInitialize();
}

void Cone::ConeInitialize() {
    const Gameplay* gameplay = Gameplay::Instance();
    const CarConfig* config = gameplay ? gameplay->carConfig.get() : nullptr;
    const ElementArt* art = ElementArt::Of(world());
    if (auto* r = coneRenderer.get()) {
        const ConeTypeConfig* row =
            config ? config->GetConeTypeConfig(coneInfo.coneType, coneInfo.coneColor) : nullptr;
        // Without art this iterator belongs to no map, so each use below tests `art` before
        // comparing it.
        const auto look = art ? art->cones.find(coneInfo.coneType)
                              : std::map<ConeType, ElementArt::ConeLook>::const_iterator();
        // The config row names the art and the element art makes the coloured picture from it. If
        // the element art is absent or lacks this cone type, the row's own sprite is used as it
        // is, and without a row the cone has no sprite.
        if (row && row->coneSprite && art && look != art->cones.end())
            r->sprite = art->Picture(world(), row->coneSprite->art, look->second.picture, coneInfo.coneColor);
        else
            r->sprite = row ? row->coneSprite : std::nullopt;
        if (art && look != art->cones.end())
            if (auto* label = coneCount.get()) {
                label->transform().localPosition = glm::vec3(look->second.labelCentre, 0);
                if (auto* t = label->object().get<kerb::engine::TextRenderer>())
                    t->fontSize = look->second.labelSize.y;
            }
    }
    if (auto* collider = coneCollider.get()) {
        if (const ConeConfig* shape = config ? config->GetConeConfig(coneInfo.coneType) : nullptr)
            collider->setPoints(shape->coneColliderPoints);
        // The break switches the collider off, so a cone used again needs it switched back on.
        collider->setEnabled(true);
    }
    coneValue = coneInfo.coneValue;
    currentValue = coneValue;
    if (auto* label = coneCount.get()) label->parameter = "{0}";
    ShowValue(currentValue);
    SetLuckyItem(coneInfo.hasLuckyItem);
    UpdateOrderSorting();
    canDeactivate = false;
    broken_ = false;
}

void Cone::Activate() {
    if (auto* collider = coneCollider.get()) collider->setEnabled(true);
    Node::Activate();
}

void Cone::SetLuckyItem(bool hasLuckyItem) {
    coneInfo.hasLuckyItem = hasLuckyItem;
    if (kerb::engine::Object* mark = luckyMark.get()) mark->setActive(hasLuckyItem);
}

const ConeInfo& Cone::GetConeInfo() {
    coneInfo.conePosition = transform().position();
    return coneInfo;
}

// A cone that started at 10 with 4 guests of its colour gone gives 6. Without a running game
// nothing is subtracted.
std::int32_t Cone::GetRealValue() const {
    const Gameplay* gameplay = Gameplay::Instance();
    return coneValue - (gameplay ? gameplay->GetGuestStatistical(coneInfo.coneColor) : 0);
}

void Cone::UpdateConeStatus(const std::any& /*data*/) {
    // A cone that has broken stays broken: later departures neither count it again nor break it twice.
    if (broken_) return;
    // More guests may leave than the cone asks for: 12 gone from 10 gives -2, which is held at 0
    // so that the label does not go negative.
    const std::int32_t target = std::max(0, GetRealValue());
    countTween.kill();
    // The tween starts from the number now shown, so a departure in mid-count carries on from
    // there without a jump. Being speed based, it takes longer for a longer way: from 10 to 6 at 2
    // numbers per second is 2 seconds.
    countTween = tweens()
                     .fromTo<float>(
                         [this](const float& value) {
                             const std::int32_t shown = nearestEven(value);
                             // The tween passes through fractions, so the label and the swing
                             // react only when the rounded number changes.
                             if (shown == currentValue) return;
                             ShowValue(shown);
                             Punch();
                             currentValue = shown;
                         },
                         static_cast<float>(currentValue), static_cast<float>(target), reduceSpeed)
                     .setSpeedBased()
                     .setOwner(activityWatch())
                     .onComplete([this] {
                         // A count that ends above zero simply rests there until the next
                         // departure.
                         if (currentValue > 0 || broken_) return;
                         broken_ = true;
                         if (GameEvents* events = GameEvents::Instance())
                             events->OnConeBroken(coneInfo.hasLuckyItem, transform().position());
                         AnimDeactivate();
                     });
}

// The swell and the shrinking take 0.15 + 0.25 = 0.4 seconds. The routine is started alongside
// them and waits for the flag that the sequence sets last.
void Cone::AnimDeactivate() {
    Sequence({Scale(swellTime, swellScale), Scale(vanishTime, 0), Complete([this] {
                  PlayPooledEffect(HitEffectName, transform().position());
                  canDeactivate = true;
              })});
    kerb::engine::startRoutine(*this, WaitAndDeactivate());
}

kerb::engine::Routine Cone::WaitAndDeactivate() {
    co_await kerb::engine::until([this] { return canDeactivate; });
    // The collider goes off before the lot checks its mystery cars, so that this cone no longer
    // stands in the way during the check. The node itself stays until the end of the frame.
    if (auto* collider = coneCollider.get()) collider->setEnabled(false);
    if (ParkingLotManager* lot = ParkingLotManager::Instance()) lot->CheckMysteryCarInParking();
    co_await kerb::engine::endOfFrame();
    Deactivate();
}

void Cone::ShowValue(std::int32_t value) {
    if (auto* label = coneCount.get()) label->SetData(std::vector<int>{value});
}

void Cone::Punch() {
    kerb::engine::SpriteRenderer* r = coneRenderer.get();
    if (!r) return;
    kerb::engine::Transform& picture = r->object().transform();
    // One swing at a time, so that quick counts never leave the picture grown.
    punch_.complete();
    // The tween writes straight into the picture's transform, so it is tied to the renderer's
    // activity rather than to the cone's.
    punch_ = tweens()
                 .punch([&picture] { return picture.localScale; },
                        [&picture](const glm::vec3& scale) { picture.localScale = scale; },
                        glm::vec3(punchAmount), punchTime, 1, 1)
                 .setOwner(r->activityWatch());
}

void Cone::UpdateOrderSorting() {
    const float y = transform().position().y;
    // Lower on the screen means a higher order: with base 5000 and offset 0, a cone at y 12.4 gets
    // 4987 and one at y 2 gets 4998. The label takes one more, to stay above its own cone.
    const auto order =
        static_cast<int>(static_cast<float>(sortingOrderBase) - y - static_cast<float>(offset));
    if (auto* r = coneRenderer.get()) r->sortingOrder = order;
    if (auto* label = coneCount.get())
        if (auto* t = label->object().get<kerb::engine::TextRenderer>()) t->sortingOrder = order + 1;
}

} // namespace Game::Gameplay::Scripts
