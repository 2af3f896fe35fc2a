/*
 * Scrolls belt pictures by adding a stored velocity to a local offset each frame, and chooses the
 * sprite of a belt piece once, at creation. The collider's width is read in awake before start
 * sets the picture moving; stopping and resuming only rewrite the body's velocity, so the offset
 * stays where it was.
 */
#include "game/puzzle/conveyor_belt_picture.hpp"

#include "engine/collision/bodies.hpp"
#include "engine/collision/collider2d.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/puzzle/guest_element_art.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

void RepeatingBelt::awake() {
    if (const auto* box = _collider.get()) beltWidth = box->size().x;
}

void RepeatingBelt::start() {
    ContinueBelt();
}

void RepeatingBelt::StopBelt() {
    if (auto* body = _body.get()) body->velocity = glm::vec2(0.0F);
}

void RepeatingBelt::ContinueBelt() {
    // The factor is read here, so a later SetSpeedFactor shows only after the next call of this
    // method.
    if (auto* body = _body.get()) body->velocity = {_scrollSpeed * speedFactor, 0};
}

float RepeatingBelt::Velocity() const {
    const auto* body = _body.get();
    return body ? body->velocity.x : 0;
}

void RepeatingBelt::update() {
    // Nothing else moves a body, so the picture moves itself by its velocity.
    glm::vec3& at = transform().localPosition;
    at.x += Velocity() * world().time().deltaTime;
    // With a width of 4, an offset of 4.1 becomes -3.9: the overshoot is kept, so no gap opens.
    // Without a collider the width stays 0 and the picture does not wrap.
    if (beltWidth > 0 && at.x > beltWidth) at = {at.x - 2 * beltWidth, at.y, 0};
}

void BeltPiece::awake() {
    auto* renderer = object().get<kerb::engine::SpriteRenderer>();
    const ElementArt* art = ElementArt::Of(world());
    if (!renderer || !art) return;
    const ElementArt::Piece* chosen = piece == "segment"  ? &art->belt.segment
                                      : piece == "end"    ? &art->belt.end
                                      : piece == "roller" ? &art->belt.roller
                                                          : nullptr;
    if (!chosen) {
        spdlog::error("BeltPiece: no belt piece \"{}\"", piece);
        return;
    }
    renderer->sprite = art->Picture(world(), "belts/" + chosen->file, *chosen, {});
}

} // namespace Game::Gameplay::Scripts
