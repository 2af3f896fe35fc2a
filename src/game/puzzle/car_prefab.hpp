// The pooled objects of the car park, made in code: the car ("Car") with its colliders, picture and
// animator, and the small effects that cars and taps play ("TapScreen", "EffectCollie",
// "UnlockMysteryEffect", "CoinEffect"). The scene registers them with the world's pool.
#pragma once

#include "engine/core/prefab.hpp"

#include <string_view>

namespace kerb::engine {
class ObjectPool;
}

namespace Game::Gameplay::Scripts {

inline constexpr std::string_view CarPoolName = "Car";
inline constexpr std::string_view TapEffectName = "TapScreen";
inline constexpr std::string_view HitEffectName = "EffectCollie";
inline constexpr std::string_view RevealEffectName = "UnlockMysteryEffect";
inline constexpr std::string_view CoinEffectName = "CoinEffect";

[[nodiscard]] kerb::engine::Prefab CarPrefab();
// A burst of particles that switches its object off (back to its pool) once it has played out.
[[nodiscard]] kerb::engine::Prefab EffectPrefab(std::string_view name);
// Registers the car and the four effects with the pool.
void RegisterCarParkPrefabs(kerb::engine::ObjectPool& pool);

} // namespace Game::Gameplay::Scripts
