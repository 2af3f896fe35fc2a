/*
 * Fills two sets of callbacks on the world, so that animation can read and change an object's
 * picture and feedback can play sound and vibrate. The callbacks look up the object's components
 * at each call, and an object without a fitting component is left alone.
 */
#include "app/engine_services.hpp"

#include "engine/anim/pose.hpp"
#include "engine/core/world.hpp"
#include "engine/feedback/feedback_effects.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "platform/device.hpp"

namespace kerb::app {

using namespace kerb::engine;

namespace {

glm::vec4 toVec(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}
Color toColor(glm::vec4 v) {
    return {v.r, v.g, v.b, v.a};
}

} // namespace

void installEngineServices(World& world, audio::SoundManager& sound, platform::Device& device) {
    World* w = &world;
    auto& parts = world.statics<anim::PartAccess>();
    // When an object has both components the sprite renderer's colour is the one reported, while
    // setting a colour writes to both.
    parts.color = [](const Object& o) -> std::optional<glm::vec4> {
        if (const auto* s = o.get<SpriteRenderer>()) return toVec(s->color);
        if (const auto* g = o.get<Graphic>()) return toVec(g->color);
        return std::nullopt;
    };
    parts.setColor = [](Object& o, glm::vec4 v) {
        if (auto* s = o.get<SpriteRenderer>()) s->color = toColor(v);
        if (auto* g = o.get<Graphic>()) g->color = toColor(v);
    };
    parts.sprite = [](const Object& o) -> std::optional<std::string> {
        // A sprite renderer without a sprite does not end the search; the image is tried next.
        if (const auto* s = o.get<SpriteRenderer>(); s && s->sprite) return s->sprite->name;
        if (const auto* i = o.get<Image>(); i && i->sprite) return i->sprite->name;
        return std::nullopt;
    };
    // A name the registry does not know leaves the present picture in place instead of clearing
    // it.
    parts.setSprite = [w](Object& o, const std::string& name) {
        const Sprite* found = LayoutRegistry::of(*w).sprite(name);
        if (!found) return;
        if (auto* s = o.get<SpriteRenderer>()) s->sprite = *found;
        if (auto* i = o.get<Image>()) i->sprite = *found;
    };
    parts.setOrder = [](Object& o, int order) {
        if (auto* s = o.get<SpriteRenderer>()) s->sortingOrder = order;
    };

    auto& effects = world.statics<feedback::Services>();
    // Sound and device are kept by address, so both must outlive every use of these callbacks.
    effects.sound = &sound;
    effects.haptic = [&device](std::chrono::milliseconds ms) { device.vibrate(ms); };
}

} // namespace kerb::app
