/*
 * Plays the pop-up as a chain of delayed calls, each step scheduling the next, and switches the
 * node off at the end. Init only writes the text, while Activate resets scale, alpha and
 * visibility, so that a reused object does not start faded or shrunken.
 */
#include "game/puzzle/coin_text.hpp"

#include "engine/core/object.hpp"
#include "engine/render/text_renderer.hpp"
#include "engine/tween/tween_system.hpp"

#include <string>

namespace Game::Gameplay::Scripts {

using kerb::engine::Ease;
using kerb::engine::Object;
using kerb::engine::TweenManager;
using kerb::engine::WorldText;

void CoinEffectDisplay::Init(std::int32_t value) {
    if (coinText) coinText->text = "+" + std::to_string(value);
}

void CoinEffectDisplay::Activate() {
    Node::Activate();
    if (!coinText) return;
    auto* tweens = world().findSystem<kerb::engine::TweenSystem>();
    if (!tweens) return;
    TweenManager& m = tweens->manager();
    // Everything below ends with the node: switching it off cuts the pop-up short.
    const kerb::engine::Watch owner = activityWatch();
    // The callbacks hold a handle, not a pointer, so each can test whether the text still exists
    // when its time comes.
    kerb::engine::Handle<WorldText> text = coinText;
    Object& textObject = text->object();
    textObject.transform().localScale = glm::vec3(1.5F);
    text->color.a = 1;
    textObject.setActive(false);

    auto after = [&m, owner](float seconds, kerb::engine::Callback then) {
        m.delayedCall(seconds, std::move(then), true).setOwner(owner);
    };
    // Counted from activation: hidden until 0.15 s, shrinking from 1.5 to 1 until 0.25 s, still
    // until 0.3 s, then fading until 0.8 s, when the node goes.
    after(0.15F, [this, &m, text, owner, after] {
        if (!text) return;
        Object& o = text->object();
        o.setActive(true);
        m.to<glm::vec3>([&o] { return o.transform().localScale; },
                        [&o](glm::vec3 s) { o.transform().localScale = s; }, glm::vec3(1.0F), 0.1F)
            .setEase(Ease::Linear)
            .setUnscaled(true)
            .setOwner(owner);
        after(0.15F, [this, &m, text, owner, after] {
            if (!text) return;
            m.to<float>([text] { return text ? text->color.a : 0.0F; },
                        [text](float a) {
                            if (text) text->color.a = a;
                        },
                        0.0F, 0.5F)
                .setUnscaled(true)
                .setOwner(owner);
            after(0.5F, [this, text] {
                if (text) text->object().setActive(false);
                Deactivate();
            });
        });
    });
}

} // namespace Game::Gameplay::Scripts
