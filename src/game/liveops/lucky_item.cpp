/*
 * Turns a cone's world position into a start point in the parent's local space and runs the item
 * from there to the rescue button on unscaled time. Scale, position and tweens are set anew on
 * each launch, because the item is reused.
 */
#include "game/liveops/lucky_item.hpp"

#include "engine/core/object.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/tween/ease.hpp"
#include "engine/ui/canvas.hpp"
#include "framework/canvas_extensions.hpp"
#include "game/liveops/rescue_button.hpp"

namespace Game::LiveOps {

void LuckyItem::Activate() {
    Node::Activate();
    if (auto* feedback = object().get<kerb::engine::FeedbackPlayer>()) feedback->PlayFeedbacks();
}

void LaunchLuckyItem(LuckyItem& item, kerb::engine::Object& parent, kerb::engine::Canvas* canvas,
                     ButtonOpenPopupRescueLiveOps* button, glm::vec3 conePosition) {
    kerb::engine::Transform& t = item.transform();
    t.localScale = glm::vec3(1.0F);
    glm::vec3 start = parent.transform().position();
    if (canvas) {
        const glm::vec2 onCanvas = Vandrel::CanvasExtensions::WorldToCanvas(*canvas, conePosition);
        start = canvas->object().transform().transformPoint(glm::vec3(onCanvas, 0.0F));
    }
    glm::vec3 local = parent.transform().inverseTransformPoint(start);
    local.z = 0;
    t.localPosition = local;
    item.Activate();
    // Without a button the target stays the start point: the move goes nowhere but still takes its
    // 0.8 seconds, so the item switches off 2.3 seconds after launch either way.
    glm::vec3 target = local;
    if (button) target = parent.transform().inverseTransformPoint(button->transform().position());
    // The landing comes 2.3 seconds later, when the button may be gone, so the callback holds a
    // handle and asks it again instead of keeping the pointer.
    const kerb::engine::Handle<ButtonOpenPopupRescueLiveOps> landing =
        button ? button->handle<ButtonOpenPopupRescueLiveOps>()
               : kerb::engine::Handle<ButtonOpenPopupRescueLiveOps>();
    kerb::engine::Object* flying = &item.object();
    item.StopTweens();
    item.Sequence({item.Delay(LuckyItem::WaitSeconds),
                   item.Move(LuckyItem::FlySeconds, target, true).setEase(kerb::engine::Ease::InSine),
                   item.Complete([flying, landing] {
                       flying->setActive(false);
                       if (ButtonOpenPopupRescueLiveOps* b = landing.get()) b->OnLuckyItemInteract();
                   })})
        .setUnscaled(true);
}

} // namespace Game::LiveOps
