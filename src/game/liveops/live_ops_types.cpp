/*
 * Registers the live events' component types with the layout registry, so that layouts can create
 * them by name. Each registered function adds its component to the given object and then fills the
 * component's handles and settings from the layout fields. Two shared helpers link what the event
 * pop-ups and the open buttons have in common, and the rescue event's types are registered by a
 * call at the end. The quoted type and field names are the contract with the layouts: renaming one
 * here means changing the layouts that use it.
 */
#include "game/liveops/live_ops_types.hpp"

#include "engine/ui/image.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_links.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/liveops/button_open_popup.hpp"
#include "game/liveops/popup_reward.hpp"
#include "game/liveops/race_button.hpp"
#include "game/liveops/race_header.hpp"
#include "game/liveops/race_item.hpp"
#include "game/liveops/race_live_ops.hpp"
#include "game/liveops/race_popup.hpp"
#include "game/liveops/rescue_types.hpp"
#include "game/liveops/scale_and_hide.hpp"
#include "game/liveops/ticket_event.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/type_registration.hpp"

#include <string>

namespace Game::LiveOps {

namespace {

using Gameplay::Scripts::Ui::addPlainType;
using kerb::engine::LayoutFields;
using kerb::engine::linkPart;
using kerb::engine::linkPartObject;
using kerb::engine::Object;

PopupType popupTypeOf(const LayoutFields& f, PopupType fallback) {
    // Layouts can name just these two pop-ups; a further kind needs its own pair here before a
    // layout can select it.
    return f.choice("popupType", fallback,
                    {{"LiveOpsRace", PopupType::LiveOpsRace}, {"LiveOpsRescue", PopupType::LiveOpsRescue}});
}

} // namespace

// The window and backdrop of an event pop-up, for every type derived from the base.
void linkEventPopup(PopupLiveOpsBase& p, const LayoutFields& f) {
    linkPart(f, "container", p.container);
    linkPart(f, "backgroundCloseButton", p.backgroundCloseButton);
    linkPartObject(f, "closeHint", p.closeHint);
    // The pop-up's present type is passed as the fallback, so a type that the component already
    // holds stays when the layout gives none.
    p.popupType = popupTypeOf(f, p.popupType);
}

void linkOpenButton(ButtonOpenPopup& b, const LayoutFields& f) {
    b.popupType = popupTypeOf(f, b.popupType);
    // Like the other settings here, the gap falls back to the member's own value, which keeps the
    // defaults in the class and not in this function.
    b.columnGap = f.number("columnGap", b.columnGap);
    b.direction = Vandrel::ReadLineDirection(f, "direction", b.direction);
}

void registerLiveOpsTypes(kerb::engine::LayoutRegistry& registry) {
    // These three are registered by name alone, with no layout fields linked here.
    addPlainType<RaceLiveOps>(registry, "RaceLiveOps");
    addPlainType<TicketEvent>(registry, "TicketEvent");
    addPlainType<RaceHeader>(registry, "RaceHeader");
    registry.add("ButtonOpenPopup",
                 [](Object& o, const LayoutFields& f) { linkOpenButton(o.add<ButtonOpenPopup>(), f); });
    registry.add("ButtonOpenPopupRaceLiveOps", [](Object& o, const LayoutFields& f) {
        auto& b = o.add<ButtonOpenPopupRaceLiveOps>();
        // Set before the shared linking, which takes the current value as its fallback; set
        // afterwards, it would overwrite a popupType given by the layout.
        b.popupType = PopupType::LiveOpsRace;
        linkOpenButton(b, f);
        linkPart(f, "timeText", b.timeText);
        linkPartObject(f, "ticketAnim", b.ticketAnim);
        linkPart(f, "bounce", b.bounce);
    });
    registry.add("RaceItem", [](Object& o, const LayoutFields& f) {
        auto& r = o.add<RaceItem>();
        linkPartObject(f, "backgroundFakePlayer", r.backgroundFakePlayer);
        linkPartObject(f, "backgroundPlayer", r.backgroundPlayer);
        linkPart(f, "nameText", r.nameText);
        linkPart(f, "levelText", r.levelText);
        linkPart(f, "car", r.car);
        linkPartObject(f, "carPlayer", r.carPlayer);
        linkPartObject(f, "carFakePlayer", r.carFakePlayer);
        // Both track numbers are plain settings that keep the member's default when the layout
        // omits them, while the parts above are links to other pieces of the layout.
        r.trackStart = f.number("trackStart", r.trackStart);
        r.trackLength = f.number("trackLength", r.trackLength);
    });
    registry.add("PopupRaceLiveOps", [](Object& o, const LayoutFields& f) {
        auto& p = o.add<PopupRaceLiveOps>();
        linkEventPopup(p, f);
        linkPart(f, "popupSkeletonGraphicNormal", p.popupSkeletonGraphicNormal);
        linkPart(f, "popupSkeletonGraphicLose", p.popupSkeletonGraphicLose);
        // The list gets its full size before any linking, because each link below is given a
        // reference to an element, and growing the vector later could move the elements.
        p.raceItems.resize(RaceLiveOpsData::Racers);
        // Layout names count from 1 and the vector from 0, so raceItem1 fills raceItems[0] and the
        // last name ends in the number of racers.
        for (std::size_t i = 0; i < p.raceItems.size(); ++i)
            linkPart(f, "raceItem" + std::to_string(i + 1), p.raceItems[i]);
        linkPartObject(f, "timeContainer", p.timeContainer);
        linkPartObject(f, "finishRaceContainer", p.finishRaceContainer);
        linkPart(f, "countdownText", p.countdownText);
        linkPart(f, "buttonClaim", p.buttonClaim);
        linkPart(f, "buttonClose", p.buttonClose);
    });
    registry.add("ScaleAndHide", [](Object& o, const LayoutFields& f) {
        auto& s = o.add<ScaleAndHide>();
        linkPart(f, "container", s.container);
        linkPart(f, "showOn", s.showOn);
    });
    registry.add("PopupReward", [](Object& o, const LayoutFields& f) {
        // This pop-up links its own container and background and does not go through
        // linkEventPopup, so it reads no popupType or closeHint.
        auto& p = o.add<PopupReward>();
        linkPart(f, "container", p.container);
        linkPart(f, "background", p.background);
        linkPart(f, "giftBoxImage", p.giftBoxImage);
        linkPart(f, "giftBoxMotion", p.giftBoxMotion);
        linkPart(f, "buttonClaim", p.buttonClaim);
        linkPart(f, "rewardText", p.rewardText);
    });
    registerRescueTypes(registry);
}

} // namespace Game::LiveOps
