// How the level elements take their pooled objects (guests, cars, effects) from the level's pool by object
// name.
#pragma once

#include "engine/core/object.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/pool/object_pool.hpp"
#include "game/puzzle/gameplay.hpp"

#include <glm/vec3.hpp>
#include <spdlog/spdlog.h>
#include <string_view>

namespace Game::Gameplay::Scripts {

// A free pooled object of that name, switched on; nothing without a level in play or such an object.
inline kerb::engine::Object* TakePooledObject(std::string_view name) {
    const Gameplay* gameplay = Gameplay::HasInstance() ? Gameplay::Instance() : nullptr;
    kerb::engine::ObjectPool* pool = gameplay ? gameplay->pooler : nullptr;
    return pool ? pool->get(name) : nullptr;
}

// The component T of a pooled object of that name. Without one the error is logged and the object goes
// back to the pool.
template <class T> T* TakePooled(std::string_view name) {
    kerb::engine::Object* made = TakePooledObject(name);
    T* part = made ? made->get<T>() : nullptr;
    if (!part) {
        spdlog::error("no pooled \"{}\" to take", name);
        if (made) made->setActive(false);
    }
    return part;
}

// Plays the pooled particle effect of that name at a world point.
inline void PlayPooledEffect(std::string_view name, glm::vec3 at) {
    kerb::engine::Object* effect = TakePooledObject(name);
    if (!effect) return;
    effect->transform().setPosition(at);
    if (auto* particles = effect->getInChildren<kerb::engine::ParticleSystem>()) particles->Play();
}

} // namespace Game::Gameplay::Scripts
