/*
 * Runs the icons and pop-ups of the coin offers on the play screen. The column makes an icon from
 * a template and stacks it with the others each frame; the icon works out its remaining seconds
 * from the stored start in `PopupPackManager`, then counts them down by itself. Icon and pop-up
 * hold no link to each other: the icon looks its pop-up up in the world by perk key whenever it
 * needs it. When the count ends, the icon has the manager drop the perk, then removes the pop-up,
 * its own list entries and itself, in that order.
 */
#include "game/shop/offer_coin_pack_views.hpp"

#include "engine/anim/part_animation.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/player_controller.hpp"
#include "game/shop/timed_offer.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/popup.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

namespace {

namespace gs = Game::Gameplay::Scripts;

bool inPlay() {
    return gs::Gameplay::HasInstance() && gs::Gameplay::Instance()->CurrentPhase() == gs::GamePhase::Play;
}

// Without a player controller there are no taps to hold, so the call does nothing.
void tapInput(bool on) {
    if (gs::PlayerController::HasInstance()) gs::PlayerController::Instance()->canControl = on;
}

void cover(bool show) {
    if (gs::Ui::CanvasManager::HasInstance()) gs::Ui::CanvasManager::Instance()->PanelCover(show);
}

PopupPackManager* manager() {
    return PopupPackManager::HasInstance() ? PopupPackManager::Instance() : nullptr;
}

} // namespace

// --- the icon -------------------------------------------------------------------------------------------

void BtnOpenPopupPack::start() {
    if (auto* button = object().get<Vandrel::Button>())
        button->pointerClick.listen(lifeWatch(), [this] { HandleClick(); });
    // The count is set before `isStarted` lets `update` run, so the first step works on the real
    // remainder.
    InitTime();
    isStarted = true;
}

// Derives the remainder from the saved start and the table's length, so it can be called again at
// any time without adding up errors: with a length of 1800 and 600 seconds gone, `distance`
// becomes 1200. With no manager, entry or table row it leaves `distance` alone.
void BtnOpenPopupPack::InitTime() {
    PopupPackManager* m = manager();
    if (!m) return;
    const auto entry = m->CurrentSaveData.ListPopupPack.find(key);
    const auto config = m->ListPopupPackConfig.find(key);
    if (entry == m->CurrentSaveData.ListPopupPack.end() || config == m->ListPopupPackConfig.end()) return;
    const auto elapsed = SecondsSince(world(), entry->second.ActiveTime);
    if (!elapsed) return; // the countdown stays where it was (0 at the start: the perk ends at once)
    distance = config->second.totalTime - *elapsed;
    UpdateTimeText();
}

void BtnOpenPopupPack::UpdateTimeText() {
    if (kerb::engine::Text* t = timeTxt.get()) t->text = CountdownText(distance);
}

void BtnOpenPopupPack::update() {
    if (!isStarted) return;
    switch (StepCountdown(distance, timeCountdown, world().time().unscaledDeltaTime)) {
    case CountdownStep::Ended:
        // Cleared first so that the end is handled once, even when `ignoreEndEvent` keeps the icon
        // in the scene.
        isStarted = false;
        EndEvent();
        break;
    case CountdownStep::Ticked:
        UpdateTimeText();
        break;
    case CountdownStep::Waiting:
        break;
    }
}

// Frame times may not cover the time spent in the background, so the remainder is taken afresh
// from the wall clock. An icon whose count has ended stays ended.
void BtnOpenPopupPack::onApplicationFocus(bool focused) {
    if (focused && isStarted) InitTime();
}

// The manager goes first, so the perk's effect and record are gone before its views are. `Forget`
// matches this icon by address and therefore runs before the object is destroyed.
void BtnOpenPopupPack::EndEvent() {
    if (ignoreEndEvent) return;
    if (PopupPackManager* m = manager()) m->RemoveEventExpired(key);
    if (PopupCoinPack* popup = PopupCoinPack::Of(world(), key)) popup->DestroyWhenExpired();
    if (BtnPopupPackManager::HasInstance()) BtnPopupPackManager::Instance()->Forget(*this);
    object().destroy();
}

// Also called by `PopupPackManager::InitNewEvent` to show a new perk, so the phase test here
// covers both ways in.
void BtnOpenPopupPack::HandleClick() {
    if (!inPlay()) return;
    if (PopupCoinPack* popup = PopupCoinPack::Of(world(), key)) popup->OpenBox();
}

void BtnOpenPopupPack::ClosePanel() {
    if (PopupCoinPack* popup = PopupCoinPack::Of(world(), key)) popup->CloseBox();
}

void BtnOpenPopupPack::ToggleEffect(bool isShow) {
    if (vfx) vfx->setActive(isShow);
}

// --- the icons' column ----------------------------------------------------------------------------------

void BtnPopupPackManager::AddNewBtn(PopupPackKey key, const kerb::engine::Prefab& iconPrefab) {
    // The perk key serves here as the map key and is not written into the icon; the icon's own
    // `key`, on which its countdown and pop-up lookup depend, has to come with the template.
    if (!iconPrefab) return;
    kerb::engine::Object& copy = iconPrefab.instantiate(world(), &object());
    auto* icon = copy.get<BtnOpenPopupPack>();
    if (!icon) {
        spdlog::error("the icon of {} has no BtnOpenPopupPack", memberName(key));
        copy.destroy();
        return;
    }
    // A second icon of the same perk replaces the first in `items`, while `icons` keeps both.
    items[key] = icon->handle<BtnOpenPopupPack>();
    icons.push_back(icon->handle<BtnOpenPopupPack>());
}

void BtnPopupPackManager::ToggleEffectBtn(PopupPackKey key, bool isShow) {
    if (const auto it = items.find(key); it != items.end() && it->second) it->second->ToggleEffect(isShow);
}

// Reaches pop-ups through their icons, so one without an icon is not closed here. The loop runs
// over a copy, which keeps it valid if closing a panel changes `icons`.
void BtnPopupPackManager::CloseAllEventPanel() {
    for (const auto& icon : std::vector(icons))
        if (icon) icon->ClosePanel();
}

// Compares addresses, not keys, so a newer icon of the same perk stays. Handles whose icon is
// already gone are swept out in the same pass.
void BtnPopupPackManager::Forget(const BtnOpenPopupPack& icon) {
    std::erase_if(icons, [&](const auto& h) { return !h || h.get() == &icon; });
    for (auto it = items.begin(); it != items.end();)
        it = (!it->second || it->second.get() == &icon) ? items.erase(it) : std::next(it);
}

// Placed anew each frame, so a button that hides or an icon that leaves closes its gap without any
// notice to the column.
void BtnPopupPackManager::lateUpdate() {
    // After the farthest visible sibling in the line (the timed offers' open buttons), then one by one.
    float start = 0;
    if (kerb::engine::Object* line = object().parent())
        for (kerb::engine::Object* sibling : line->children()) {
            if (sibling == &object() || !sibling->activeSelf()) continue;
            const auto* rect = sibling->get<kerb::engine::RectTransform>();
            if (!rect || Vandrel::LengthAlong(*rect, direction) <= 0) continue;
            // The maximum makes the order of the siblings irrelevant. A button at offset 100 with
            // length 80 and spacing 14 puts the column at 194; with no visible button it stays at
            // 0.
            start = std::max(start, Vandrel::OffsetAlong(*rect, direction) +
                                        Vandrel::LengthAlong(*rect, direction) + spacing);
        }
    if (auto* own = object().get<kerb::engine::RectTransform>()) Vandrel::PlaceAlong(*own, direction, start);
    // Offsets now count from the column's own start: icons 80 long with spacing 14 land at 0, 94
    // and 188.
    float offset = 0;
    for (const auto& h : icons) {
        if (!h || !h->object().activeSelf()) continue;
        auto* rect = h->object().get<kerb::engine::RectTransform>();
        if (!rect) continue;
        Vandrel::PlaceAlong(*rect, direction, offset);
        offset += Vandrel::LengthAlong(*rect, direction) + spacing;
    }
}

// --- the pop-ups ----------------------------------------------------------------------------------------

PopupCoinPack* PopupCoinPack::Of(kerb::engine::World& world, PopupPackKey key) {
    // A destroyed pop-up may still turn up in the search, so it is passed over.
    for (PopupCoinPack* p : world.findAll<PopupCoinPack>(true))
        if (p->Key() == key && !p->object().destroyed()) return p;
    return nullptr;
}

// Both buttons just close the card, as the perk is already running when it appears. `CloseBox` is
// virtual, so each perk's own closing runs.
void PopupCoinPack::start() {
    if (!box) return;
    box->Bind("close", [this] { CloseBox(); });
    box->Bind("confirm", [this] { CloseBox(); });
}

bool PopupCoinPack::IsShown() const {
    return box && box->IsOpen();
}

// Closing comes first, while the card still counts as shown; otherwise `CloseBox` would return
// early and taps would stay off.
void PopupCoinPack::DestroyWhenExpired() {
    if (IsShown()) CloseBox();
    if (box) box->object().setActive(false);
    object().destroy();
}

// Needs a valid `box`; both callers check it. Running tweens are stopped and the scale put back to
// 1 so that nothing else drives the scale during the punch. The tween reaches the card through a
// handle, since the card may go away before the 0.4 seconds are over.
void PopupCoinPack::PunchIn() {
    // The card lands with a small elastic punch instead of the bounce; its buttons wait for the punch.
    constexpr float punchSeconds = 0.4F;
    box->StopTweens();
    box->HoldButtonsFor(punchSeconds);
    box->transform().localScale = glm::vec3(1.0F);
    const kerb::engine::Handle<kerb::engine::Object> card = box->object().handle();
    world()
        .system<kerb::engine::TweenSystem>()
        .manager()
        .punch([card] { return card ? card->transform().localScale : glm::vec3(1.0F); },
               [card](const glm::vec3& s) {
                   if (card) card->transform().localScale = s;
               },
               glm::vec3(0.02F), punchSeconds, 10, 1)
        .setEase(kerb::engine::Ease::InOutElastic)
        .setUnscaled(true)
        .setOwner(box->object().lifeWatch());
}

// The other panels close before this one opens, because their `CloseBox` turns taps on again and
// would undo the hold set below. If the card refuses to open, taps are left as they are.
void PopupCoinReduce::OpenBox() {
    if (!box || !inPlay()) return;
    if (BtnPopupPackManager::HasInstance()) BtnPopupPackManager::Instance()->CloseAllEventPanel();
    if (!box->Open()) return;
    tapInput(false);
    PunchIn();
}

// The test matters because `CloseAllEventPanel` calls this for hidden pop-ups too, and those must
// not turn taps back on.
void PopupCoinReduce::CloseBox() {
    if (!IsShown()) return;
    box->Close();
    tapInput(true);
}

// Makes no phase test of its own; `HandleClick` makes it before coming here. If this pop-up is
// already up, the closing pass takes it down first and it is shown afresh.
void PopupCoinBooster::OpenBox() {
    if (!box) return;
    if (BtnPopupPackManager::HasInstance()) BtnPopupPackManager::Instance()->CloseAllEventPanel();
    // Over play without a phase change: only taps are held.
    tapInput(false);
    if (kerb::engine::PartAnimation* animation = skeletonAnimation.get()) {
        animation->SetAnimation(0, "run", false);
        animation->SetAnimation(1, "idle", true);
    }
    box->Show();
    PunchIn();
}

// Leaves the time scale at 1 and the cover down whatever they were before, then hides the card
// through `Deactivate`, not the `Close` that the reduce's pop-up uses.
void PopupCoinBooster::CloseBox() {
    if (!IsShown()) return;
    world().time().timeScale = 1;
    tapInput(true);
    cover(false);
    box->Deactivate();
}

} // namespace Fennick2D::Scripts
