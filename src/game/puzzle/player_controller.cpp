/*
 * Turns a screen point into a ray, sorts what it hits and acts on the first car that can be
 * tapped, passing taps to the spaces met before it. The per-frame step and SimulationClick share
 * tapAt, which needs the Play phase, a camera and the physics system. A chosen car starts the
 * cool-down that makes the per-frame step ignore presses for a moment.
 */
#include "game/puzzle/player_controller.hpp"

#include "engine/collision/physics2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/pool/object_pool.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"
#include "game/puzzle/car_control.hpp"
#include "game/puzzle/car_prefab.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/parking_space.hpp"

#include <algorithm>

namespace Game::Gameplay::Scripts {

using kerb::engine::Object;

namespace {

// Taps act only in Play, whoever switched the input on.
bool playing() {
    Gameplay* gameplay = Gameplay::Instance();
    return gameplay && gameplay->CurrentPhase() == GamePhase::Play;
}

// Sorts by the parent's height where there is one, since the collider may sit on a child.
float sortKey(const kerb::engine::RaycastHit2D& hit) {
    const Object& o = hit.collider->object();
    return (o.parent() ? *o.parent() : o).transform().position().y;
}

} // namespace

kerb::engine::Camera* PlayerController::camera() const {
    if (cam) return cam.get();
    if (Gameplay* gameplay = Gameplay::Instance(); gameplay && gameplay->gameplayCamera)
        return gameplay->gameplayCamera.get();
    return kerb::engine::Camera::main(world());
}

void PlayerController::update() {
    // A press during the cool-down is dropped, not queued: this returns before the input is read.
    if (touchTimer > 0) {
        touchTimer -= world().time().deltaTime;
        return;
    }
    if (!canControl) return;
    const auto* input = world().findSystem<kerb::engine::Input>();
    if (!input || !input->pointerPressed()) return;
    if (const auto* ui = world().findSystem<kerb::engine::EventSystem>(); ui && ui->pressTakenByUI()) return;
    tapAt(glm::vec3(input->pointerPosition(), 0));
}

void PlayerController::SimulationClick(glm::vec3 position) {
    if (!canControl) return;
    tapAt(position);
}

bool PlayerController::TouchCountdown() {
    // Judged before the subtraction: with 0.1 s left and a 0.2 s frame this call returns false,
    // the next one true.
    const bool ready = touchTimer <= 0;
    if (touchTimer > 0) touchTimer -= world().time().deltaTime;
    return ready;
}

void PlayerController::tapAt(glm::vec3 screenPosition) {
    if (!playing()) return;
    auto* physics = world().findSystem<kerb::engine::Physics2D>();
    kerb::engine::Camera* view = camera();
    if (!physics || !view) return;
    const glm::vec3 point = view->screenToWorld(glm::vec2(screenPosition));
    const auto hits = physics->rayIntersectionAll(glm::vec2(point), layerMask);
    if (hits.empty()) return;
    // The copy is sorted by ascending y, ties in ray order; hits keeps its own order for the
    // effect's position below.
    auto sorted = hits;
    std::ranges::stable_sort(sorted, {}, sortKey);

    Gameplay* gameplay = Gameplay::Instance();
    kerb::engine::ObjectPool* pool =
        gameplay && gameplay->pooler ? gameplay->pooler : world().findSystem<kerb::engine::ObjectPool>();
    if (Object* effect = pool ? pool->get(TapEffectName) : nullptr) {
        effect->transform().setPosition(glm::vec3(hits.front().point, 0));
        effect->setActive(true);
        if (auto* ps = effect->get<kerb::engine::ParticleSystem>()) ps->Play();
    }
    // One obstacle among the hits blocks the whole tap, though the tap effect has already played.
    if (std::ranges::any_of(hits, [](const auto& h) { return h.collider->compareTag("Obstacle"); })) return;

    CarControl* chosen = nullptr;
    for (const auto& hit : sorted) {
        const Object& o = hit.collider->object();
        if (auto* space = o.getInParent<ParkingSpace>()) {
            space->OnClickParkingSpace();
            continue;
        }
        if (auto* car = o.getInParent<CarControl>(); car && car->canInteract) {
            chosen = car;
            break;
        }
    }
    if (!chosen) return;
    touchTimer = touchTime;
    if (vipCarSelected) {
        // A hidden mystery car is refused and the booster keeps waiting, but the cool-down has
        // started.
        if (chosen->IsHiddenMystery()) return;
        // Input goes off before the car sets out, so no second car can be tapped meanwhile.
        canControl = false;
        vipCarSelected = false;
        chosen->VipCarMoveToParking();
        return;
    }
    chosen->MoveToEntrance();
}

} // namespace Game::Gameplay::Scripts
