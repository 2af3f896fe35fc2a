/*
 * Runs a flight of pooled icons as one coroutine: FlyCoins takes icons from the pool one after
 * another, a gap apart, and hands them to flyOne, which starts the scale and move tweens and
 * returns at once. The tweens then run on their own while the coroutine counts time, so icons can
 * overlap in the air. Tweens hold their object through a handle and test it at each use, because
 * it can be destroyed midway.
 */
#include "game/shop/coin_flight.hpp"

#include "engine/core/world.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/tween/tween_system.hpp"
#include "game/shop/shop_products.hpp"

#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

namespace {

using kerb::engine::Handle;
using kerb::engine::Object;

constexpr std::string_view IconName = "CoinIcon";

// One icon: pops in at `start`, then flies to `to`; on arrival it goes back to the pool.
void flyOne(kerb::engine::World& world, Object& icon, glm::vec3 start, glm::vec3 to, const CoinFlightTuning& t,
            const std::function<void()>& onArrive) {
    auto& tweens = world.system<kerb::engine::TweenSystem>().manager();
    const Handle<Object> target = icon.handle();
    // Zero scale and the start point are set before activation, so a reused icon does not flash at
    // the size and place its last flight left it with.
    icon.transform().localScale = glm::vec3(0.0F);
    icon.transform().setPosition(start);
    icon.setActive(true);
    ScaleOnRealTime(icon, 1.0F, static_cast<float>(t.popInSeconds)).setEase(kerb::engine::Ease::OutBack);
    tweens
        .to<glm::vec3>([target] { return target ? target->transform().position() : glm::vec3(0.0F); },
                       [target](const glm::vec3& p) {
                           if (target) target->transform().setPosition(p);
                       },
                       to, static_cast<float>(t.moveSeconds))
        .setEase(kerb::engine::Ease::InBack)
        .setDelay(static_cast<float>(t.moveDelay))
        .setUnscaled(true)
        .setOwner(icon.lifeWatch())
        .onComplete([target, onArrive] {
            if (target) target->setActive(false);
            if (onArrive) onArrive();
        });
}

} // namespace

kerb::engine::TweenRef ScaleOnRealTime(Object& object, float scale, float seconds) {
    const Handle<Object> target = object.handle();
    return object.world()
        .system<kerb::engine::TweenSystem>()
        .manager()
        .to<glm::vec3>([target] { return target ? target->transform().localScale : glm::vec3(1.0F); },
                       [target](const glm::vec3& s) {
                           if (target) target->transform().localScale = s;
                       },
                       glm::vec3(scale), seconds)
        .setUnscaled(true)
        .setOwner(object.lifeWatch());
}

kerb::engine::Routine FlyCoins(CoinFlight flight) {
    kerb::engine::World* world = kerb::engine::World::current();
    if (!world) co_return;
    // A copy, because the values are read again after each suspension of the coroutine.
    const CoinFlightTuning tuning = ShopTable::Of(*world).coinFlight;
    auto* pool = world->findSystem<kerb::engine::ObjectPool>();
    const int spread = flight.count < tuning.largeFrom ? tuning.smallSpread : tuning.largeSpread;
    // The parent is kept as a handle because it may be destroyed between two icons.
    const Handle<Object> parent = flight.parent ? flight.parent->handle() : Handle<Object>();
    for (int i = 0; i < flight.count; ++i) {
        Object* icon = pool && pool->has(IconName) ? pool->get(IconName, parent.get()) : nullptr;
        if (!icon) {
            spdlog::warn("coin flight: no pooled \"{}\"", IconName);
        } else {
            auto& random = world->random();
            const glm::vec3 offset(static_cast<float>(random.rangeExclusive(-spread, spread)),
                                   static_cast<float>(random.rangeExclusive(-spread, spread)), 0.0F);
            flyOne(*world, *icon, flight.from + offset, flight.to, tuning, flight.onArrive);
        }
        // The gap is waited out even when no icon was found, so an empty pool does not bring onEnd
        // forward.
        co_await kerb::engine::realtime(tuning.iconGap);
    }
    // finalWait counts from the start of the flight, not from the last icon: with a finalWait of
    // 2.0, a gap of 0.1 and 5 icons, 0.5 is already spent and 1.5 remains. When the gaps alone
    // take longer, onEnd follows directly.
    const double rest = tuning.finalWait - tuning.iconGap * flight.count;
    if (rest > 0) co_await kerb::engine::realtime(rest);
    if (flight.onEnd) flight.onEnd();
}

} // namespace Fennick2D::Scripts
