/*
 * Connects the rescue event's components to the names its layouts use. For each type with fields,
 * a builder adds the component to the object, then fills its handles from the parts the layout
 * names and its plain values from the layout's fields. Types without fields of their own are
 * registered with addPlainType. registerRescueTypes puts them all into the registry, so it has to
 * run before a layout that uses these names is built.
 */
#include "game/liveops/rescue_types.hpp"

#include "engine/anim/part_animation.hpp"
#include "engine/feedback/feedback_player.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_links.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "framework/text.hpp"
#include "game/liveops/ladder_step.hpp"
#include "game/liveops/live_ops_types.hpp"
#include "game/liveops/lucky_item.hpp"
#include "game/liveops/rescue_button.hpp"
#include "game/liveops/rescue_fail_gui.hpp"
#include "game/liveops/rescue_live_ops.hpp"
#include "game/liveops/rescue_popup.hpp"
#include "game/liveops/rescue_reward_popup.hpp"
#include "game/liveops/rescue_task_item.hpp"
#include "game/liveops/rescue_ticket_spawner.hpp"
#include "game/ui/type_registration.hpp"

#include <string>

namespace Game::LiveOps {

namespace {

using Gameplay::Scripts::Ui::addPlainType;
using Gameplay::Scripts::Ui::linkNumberedParts;
using kerb::engine::LayoutFields;
using kerb::engine::linkPart;
using kerb::engine::linkPartObject;
using kerb::engine::Object;

// A pop of the part (the object itself when none is named) on real time, optionally showing and hiding
// parts as it starts.
void feedback(Object& o, const LayoutFields& f) {
    namespace fx = kerb::engine::feedback;
    auto& player = o.add<kerb::engine::FeedbackPlayer>();
    // Runs on real time, like the ticket flight and the row's progress, so the pop also plays
    // while the game stands still.
    player.unscaled = true;
    // Both keys become a SetActive step at time 0, so the parts switch at the start even when
    // "delay" holds the pop back. A part under "show" is turned on and one under "hide" is turned
    // off.
    for (const char* key : {"show", "hide"})
        if (f.has(key))
            player.steps.emplace_back(
                0.0F, fx::SetActive{.part = f.string(key, ""), .active = std::string_view(key) == "show"});
    const float amount = f.number("amount", 0.2F);
    // The punch works on x and y alone: the default amount gives (0.2, 0.2, 0), which leaves the
    // depth scale as it is. An empty "part" stands for the object itself.
    player.steps.emplace_back(f.number("delay", 0), fx::ScalePunch{.part = f.string("part", ""),
                                                                   .amount = glm::vec3(amount, amount, 0),
                                                                   .duration = f.number("duration", 0.3F),
                                                                   .vibrato = f.integer("vibrato", 6),
                                                                   .elasticity = 1});
}

// Builds the event's main pop-up. Its parts are linked by the same names as the members they fill,
// so renaming a key here means renaming it in the layouts as well.
void popup(Object& o, const LayoutFields& f) {
    auto& p = o.add<PopupRescueLiveOps>();
    linkEventPopup(p, f);
    // The same type is set on the open button registered below; the two have to stay equal for the
    // button to refer to this pop-up.
    p.popupType = PopupType::LiveOpsRescue;
    linkPartObject(f, "taskRoot", p.taskRoot);
    const float top = f.number("slotTop", 0);
    const float gap = f.number("slotGap", 170);
    // Slots run downwards from "slotTop" by "slotGap": with the defaults 0 and 170 the first three
    // lie at y 0, -170 and -340.
    for (std::size_t i = 0; i < PopupRescueLiveOps::Slots; ++i)
        p.taskItemPositions[i] = glm::vec3(0, top - gap * static_cast<float>(i), 0);
    // The ladder's steps, lowest first.
    linkNumberedParts(f, "rewardItem", p.rewardItems);
    linkPart(f, "ticketSpawner", p.ticketSpawner);
    linkPartObject(f, "ticketDestination", p.ticketDestination);
    linkPart(f, "currentTicketText", p.currentTicketText);
    linkPart(f, "ticketProgressImage", p.ticketProgressImage);
    linkPart(f, "content", p.content);
    linkPartObject(f, "backgroundDefault", p.backgroundDefault);
    linkPartObject(f, "backgroundWin", p.backgroundWin);
    linkPart(f, "timeBox", p.timeBox);
    linkPart(f, "buttonHome", p.buttonHome);
    linkPart(f, "buttonNext", p.buttonNext);
    linkPart(f, "buttonStartLiveOps", p.buttonStartLiveOps);
    linkPart(f, "buttonHomeNormal", p.buttonHomeNormal);
    linkPart(f, "buttonClose", p.buttonClose);
    linkPart(f, "rewardPopup", p.rewardPopup);
    linkPart(f, "countdownText", p.countdownText);
    linkPart(f, "outOfTime", p.outOfTime);
    linkPart(f, "windowGroup", p.windowGroup);
    // Each position passes its current value as the fallback, so a layout that leaves the key out
    // keeps the component's own default. The positions come in pairs, one for the normal view and
    // one for the view after a level.
    p.contentNormal = f.vec2("contentNormal", p.contentNormal);
    p.contentAfterLevel = f.vec2("contentAfterLevel", p.contentAfterLevel);
    p.timeBoxNormal = f.vec2("timeBoxNormal", p.timeBoxNormal);
    p.timeBoxAfterLevel = f.vec2("timeBoxAfterLevel", p.timeBoxAfterLevel);
    p.outOfTimeNormal = f.vec2("outOfTimeNormal", p.outOfTimeNormal);
    p.outOfTimeAfterLevel = f.vec2("outOfTimeAfterLevel", p.outOfTimeAfterLevel);
}

// The row's `owner` isn't among the linked fields. Until it is set, a completed row plays its
// feedback and stops animating without asking for tickets.
void taskRow(Object& o, const LayoutFields& f) {
    auto& t = o.add<TaskItem>();
    // linkPart fills a handle to a component of the named part, while linkPartObject, as on the
    // next line, fills a handle to the part's object. The member's handle type decides which one
    // is needed.
    linkPart(f, "completeFeedbacks", t.completeFeedbacks);
    linkPartObject(f, "backgroundNormal", t.backgroundNormal);
    linkPartObject(f, "backgroundDone", t.backgroundDone);
    linkPart(f, "taskIconImage", t.taskIconImage);
    linkPart(f, "taskProgress", t.taskProgress);
    linkPartObject(f, "ticketImage", t.ticketImage);
    linkPart(f, "descriptionText", t.descriptionText);
    linkPart(f, "ticketQtyText", t.ticketQtyText);
    linkPart(f, "currentValueText", t.currentValueText);
    linkPart(f, "targetValueText", t.targetValueText);
    // The layout key has no underscore, unlike the member.
    linkPart(f, "button", t._button);
}

void ladderStep(Object& o, const LayoutFields& f) {
    auto& r = o.add<RewardItem>();
    linkPartObject(f, "ticketText", r.ticketText);
    linkPartObject(f, "completed", r.completed);
    linkPart(f, "icon", r.icon);
    // Sprites are values read from the layout and stored in the component, not links to other
    // parts, so they need no part of that name.
    r.coinSprite = f.sprite("coinSprite");
    r.parkingSprite = f.sprite("parkingSprite");
    r.themeSprite = f.sprite("themeSprite");
}

// The card for a won reward is a component of its own; the main pop-up reaches it through its
// "rewardPopup" link.
void rewardPopup(Object& o, const LayoutFields& f) {
    auto& r = o.add<RewardPopup>();
    linkPart(f, "rewardImage", r.rewardImage);
    linkPart(f, "rewardText", r.rewardText);
    linkPart(f, "buttonClaim", r.buttonClaim);
    linkPart(f, "card", r.card);
    r.parkingLotSprite = f.sprite("parkingLotSprite");
}

} // namespace

// The strings are the type names written in layouts, so changing one breaks each layout that uses
// it. They are separate from pool names: the row is registered as "RescueTaskItem" but pooled as
// "RescueTaskRow", and the spawner takes its tickets from the pool "RescueTicket".
void registerRescueTypes(kerb::engine::LayoutRegistry& registry) {
    addPlainType<RescueLiveOps>(registry, "RescueLiveOps");
    registry.add("RescueFeedback", feedback);
    registry.add("PopupRescueLiveOps", popup);
    registry.add("RescueTaskItem", taskRow);
    registry.add("RescueRewardItem", ladderStep);
    addPlainType<TicketSpawner>(registry, "RescueTicketSpawner");
    registry.add("RescueRewardPopup", rewardPopup);
    addPlainType<LuckyItem>(registry, "LuckyItem");
    registry.add("ButtonOpenPopupRescueLiveOps", [](Object& o, const LayoutFields& f) {
        auto& b = o.add<ButtonOpenPopupRescueLiveOps>();
        // Fixed in code instead of read from the layout, so a layout can't point this button at
        // another pop-up through a field.
        b.popupType = PopupType::LiveOpsRescue;
        linkOpenButton(b, f);
        linkPart(f, "timeText", b.timeText);
        linkPart(f, "hop", b.hop);
    });
    registry.add("FailRescueGui", [](Object& o, const LayoutFields& f) {
        auto& g = o.add<FailRescueGui>();
        linkPart(f, "skeletonGraphic", g._skeletonGraphic);
        linkPart(f, "hiddenImage", g.hiddenImage);
    });
}

} // namespace Game::LiveOps
