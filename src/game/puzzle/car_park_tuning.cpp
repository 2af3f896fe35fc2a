/*
 * Keeps one set of tuning numbers per world and overlays it with the values of a JSON table. Load
 * copies in the keys it finds with the right type, and readers such as the layout factories and
 * the prefabs take their numbers through Of. Because they copy what they read, Load has to run
 * before they do.
 */
#include "game/puzzle/car_park_tuning.hpp"

#include "engine/core/world.hpp"
#include "game/level/load_result.hpp"
#include "platform/json_io.hpp"

#include <array>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

CarParkTuning& CarParkTuning::Of(kerb::engine::World& world) {
    return world.statics<CarParkTuning>();
}

namespace {

// A missing key or one that isn't a number leaves the target as it was, which is how the defaults
// survive a partial table.
template <class T> void take(const kerb::platform::Json& table, std::string_view key, T& into) {
    const auto it = table.find(key);
    if (it != table.end() && it->is_number()) into = it->template get<T>();
}

// Takes a single number or a pair of numbers. Anything else, such as [1, 2, 3] or [1, "x"], gives
// the fallback whole, never half a range.
kerb::engine::Range rangeOf(const kerb::platform::Json& j, kerb::engine::Range fallback) {
    if (j.is_number()) return {j.get<float>()};
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return {j[0].get<float>(), j[1].get<float>()};
    return fallback;
}

// Starts from the plain effect, so an entry that sets only "count" keeps the default life, speed
// and size.
CarParkTuning::Effect effectOf(const kerb::platform::Json& j) {
    CarParkTuning::Effect e;
    take(j, "count", e.count);
    take(j, "coneAngle", e.coneAngle);
    take(j, "gravity", e.gravity);
    e.lifetime = rangeOf(j.value("lifetime", kerb::platform::Json()), e.lifetime);
    e.speed = rangeOf(j.value("speed", kerb::platform::Json()), e.speed);
    e.size = rangeOf(j.value("size", kerb::platform::Json()), e.size);
    if (const auto c = j.find("color"); c != j.end() && c->is_array() && c->size() == 4) {
        std::array<float, 4> v{};
        // A component that isn't a number counts as 1: [0.5, "x", 0, 1] becomes 0.5, 1, 0, 1.
        for (std::size_t i = 0; i < 4; ++i)
            v[i] = (*c)[i].is_number() ? (*c)[i].get<float>() : 1.0F;
        e.color = {v[0], v[1], v[2], v[3]};
    }
    return e;
}

} // namespace

CarParkTuning::Effect CarParkTuning::effect(std::string_view name) const {
    const auto it = effects.find(name);
    return it == effects.end() ? Effect{} : it->second;
}

void CarParkTuning::Load(kerb::engine::World& world, kerb::platform::FileSystem& fs,
                         const std::filesystem::path& assets) {
    const Result<kerb::platform::Json> table = readJsonObject(fs, assets / File, File);
    if (!table) {
        spdlog::warn("{}", table.error().message());
        return;
    }
    // The values are touched only from here on, after the read has succeeded.
    CarParkTuning& t = Of(world);
    take(*table, "carSpeed", t.carSpeed);
    take(*table, "rollBackSpeed", t.rollBackSpeed);
    take(*table, "sortingOrderBase", t.sortingOrderBase);
    take(*table, "sortingOffset", t.sortingOffset);
    take(*table, "parkedAngle", t.parkedAngle);
    take(*table, "boardingInterval", t.boardingInterval);
    take(*table, "tapCoolDown", t.tapCoolDown);
    if (const auto fx = table->find("effects"); fx != table->end() && fx->is_object())
        for (const auto& [name, e] : fx->items())
            if (e.is_object()) t.effects[name] = effectOf(e);
}

} // namespace Game::Gameplay::Scripts
