/*
 * Connects timed offers to their scene objects: the pop-up, the open button with its countdown,
 * the purchase button and the manager that wires and lines up the open buttons. A pop-up registers
 * itself with its offer on waking, and its enabling lets the offer decide whether to open. Once
 * play runs, the box opens and the enable event follows, which shows and times the open button.
 * The disable event or the countdown's end hides that button. Offers outlive scenes, so these
 * objects reach them by pointer or name and clear their own registration.
 */
#include "game/shop/offer_popup.hpp"

#include "data/event_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/shop/coin_flight.hpp"
#include "game/shop/shop_ui_manager.hpp"
#include "game/ui/gameplay_ui.hpp"
#include "game/ui/popup.hpp"

#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

namespace {

using Game::Gameplay::Scripts::GamePhase;
using kerb::data::EventHandler;
using kerb::data::EventManager;
using kerb::data::EventType;
namespace gs = Game::Gameplay::Scripts;

bool inPlay() {
    return gs::Gameplay::HasInstance() && gs::Gameplay::Instance()->CurrentPhase() == GamePhase::Play;
}

constexpr float ButtonScaleSeconds = 0.2F;

} // namespace

// --- the pop-up -----------------------------------------------------------------------------------------

void OfferPopup::awake() {
    if (offer) offer->popup_ = handle<OfferPopup>();
}

void OfferPopup::onDestroy() {
    // Cleared only while the offer still points here, so an old pop-up destroyed after a new one
    // woke does not unregister the new one.
    if (offer && offer->popup_.get() == this) offer->popup_ = {};
}

void OfferPopup::start() {
    if (box) box->Bind("close", [this] { CloseBox(); });
}

void OfferPopup::onEnable() {
    Node::onEnable();
    if (offer) offer->CheckNeedAutoOpenPopup();
}

bool OfferPopup::IsShown() const {
    return box && box->IsOpen();
}

bool OfferPopup::OpenBox() {
    if (!box) return false;
    // An offer grows in from nothing.
    box->opening = Game::Gameplay::Scripts::Ui::Popup::Opening::Grow;
    return box->Open();
}

void OfferPopup::CloseBox() {
    if (IsShown()) box->Close();
}

kerb::engine::Routine OfferPopup::WaitToGamePlay() {
    if (!offer) co_return;
    // This reference is held across the wait, which works because offers live for the whole run.
    const OfferSettings& s = offer->Settings();
    if (!s.waitLog.empty()) spdlog::info("{}", s.waitLog);
    co_await kerb::engine::until(inPlay);
    if (!s.openLog.empty()) spdlog::info("{}", s.openLog);
    OpenBox();
    // Sent only after the wait, so the open button also appears no earlier than play.
    EventManager::Annouce(s.enableEvent);
}

kerb::engine::Routine OfferPopup::PlayAnimCoinProcess(int count) {
    gs::Ui::GameplayUI* hud = gs::Ui::GameplayUI::HasInstance() ? gs::Ui::GameplayUI::Instance() : nullptr;
    kerb::engine::Object* target = hud ? hud->CoinIcon() : nullptr;
    kerb::engine::Object* parent = box ? &box->object() : &object();
    CoinFlight flight;
    flight.parent = parent;
    flight.from = parent->transform().position();
    // Without a HUD or a coin icon the coins end where they start, so the flight and its callbacks
    // still have a valid target.
    flight.to = target ? target->transform().position() : flight.from;
    flight.count = count;
    flight.onArrive = [] {
        // The HUD is looked up again on arrival, since it may have gone while the coins were
        // flying.
        if (gs::Ui::GameplayUI::HasInstance()) gs::Ui::GameplayUI::Instance()->PlayAnimCoin();
    };
    flight.onEnd = [] { EventManager::Annouce(EventType::CoinAmountChanged); };
    co_await FlyCoins(std::move(flight));
}

// --- the open button ------------------------------------------------------------------------------------

void OfferOpenButton::start() {
    if (auto* button = object().get<Vandrel::Button>())
        button->pointerClick.listen(lifeWatch(), [this] { HandleClick(); });
    if (offer) timeDuration = offer->TimeDuration();
    InitTime();
}

void OfferOpenButton::InitTime() {
    // Set before the check below, because HiddenBtn() turns it off again when the offer has no
    // moment.
    isStarted = true;
    if (!offer || !offer->Record().HasTime()) {
        HiddenBtn(false);
        return;
    }
    const auto elapsed = offer->Record().Elapsed(offer->Name());
    if (!elapsed) return; // an unreadable moment keeps the old distance (0 at the start: hidden next frame)
    // With a window of 600 seconds and 150 elapsed, 450 remain.
    distance = timeDuration - *elapsed;
    UpdateTimeText();
}

void OfferOpenButton::UpdateTimeText() {
    if (kerb::engine::Text* t = timeTxt.get()) t->text = CountdownText(distance);
}

void OfferOpenButton::update() {
    if (!isStarted) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero.
    const CountdownStep step = StepCountdown(distance, timeCountdown, world().time().unscaledDeltaTime);
    if (step == CountdownStep::Ticked) UpdateTimeText();
    if (step != CountdownStep::Ended) return;
    if (offer && offer->Settings().endClosesShop && ShopUIManager::HasInstance() &&
        ShopUIManager::Instance()->IsOpen())
        ShopUIManager::Instance()->CloseBox();
    HiddenBtn(false);
}

void OfferOpenButton::onApplicationFocus(bool focused) {
    // The distance is worked out anew from the stored moment, because frame steps do not cover the
    // time spent in the background.
    if (focused && isStarted) InitTime();
}

void OfferOpenButton::HandleClick() {
    if (isStarted && offer) offer->OpenBox();
}

void OfferOpenButton::EnablePopup(const std::any& /*data*/) {
    kerb::engine::Object* b = box.get();
    // Read before anything is activated, as the calls below would make it true in every case.
    const bool wasShown = object().activeSelf() && b && b->activeSelf();
    object().setActive(true);
    if (b) {
        b->setActive(true);
        // Only a button that was hidden grows from zero; one already visible keeps its scale, so a
        // repeated enable event does not make it shrink and grow again.
        if (!wasShown) b->transform().localScale = glm::vec3(0.0F);
        ScaleOnRealTime(*b, 1.0F, ButtonScaleSeconds);
    }
    // Comes last, since it hides the button again if the offer has no stored moment.
    InitTime();
}

void OfferOpenButton::DisablePopup(const std::any& /*data*/) {
    // Offers that opt out keep their pop-up open here, so it can stay up after a purchase has
    // ended the offer. A button without an offer takes the other branch.
    if (offer && !offer->Settings().disableClosesPopup)
        HiddenBtnInStore(false);
    else
        HiddenBtn(false);
}

void OfferOpenButton::HiddenBtn(bool hasEffect) {
    if (offer) offer->CloseBox();
    Hide(hasEffect);
}

void OfferOpenButton::HiddenBtnInStore(bool hasEffect) {
    Hide(hasEffect);
}

void OfferOpenButton::Hide(bool hasEffect) {
    // Cleared at once, so countdown and clicks stop even while the button is still shrinking.
    isStarted = false;
    kerb::engine::Object* b = box.get();
    if (!hasEffect || !b) {
        if (b) b->setActive(false);
        object().setActive(false);
        return;
    }
    // The scene may go away during the 0.2 seconds of the tween, so the callback holds handles and
    // tests them instead of keeping raw pointers.
    const kerb::engine::Handle<kerb::engine::Object> target = b->handle();
    const kerb::engine::Handle<kerb::engine::Object> self = object().handle();
    ScaleOnRealTime(*b, 0.0F, ButtonScaleSeconds).onComplete([target, self] {
        if (target) target->setActive(false);
        if (self) self->setActive(false);
    });
}

// --- the purchase button --------------------------------------------------------------------------------

void OfferPurchaseButton::CheckPackConfig() {
    if (!offer) return;
    const std::string_view name = offer->PackConfig();
    if (name.empty()) return;
    // An unknown entry leaves the present configuration in place.
    if (const IAPTable* entry = ShopTable::Of(world()).Find(name)) config = *entry;
}

void OfferPurchaseButton::BuyPark() {
    // A refusal stops before the base purchase starts, so no request is made. For the one-hour
    // pass that is the case without server time.
    if (offer && !offer->CanBuy()) return;
    IAPPark::BuyPark();
}

IAPPark::Grant OfferPurchaseButton::ProductGrant() const {
    if (!offer) return {};
    // The offers live for the run, the button only for its scene.
    return [name = std::string(offer->Name())](kerb::engine::World& w) {
        // The offer is looked up by the copied name when the grant runs, so it works even if this
        // button no longer exists.
        if (TimedOffer* o = IPopupPackManager::Of(w).Find(name)) o->HandleBuySuccess();
    };
}

void OfferPurchaseButton::HandleBuySuccess() {
    if (offer) offer->CloseAfterGrant();
}

kerb::engine::Routine OfferPurchaseButton::PlayEffectGetCoin(int count) {
    // The coin flight is handed to the offer and not awaited, so this routine ends without waiting
    // for the coins to arrive.
    if (offer) offer->PlayAnimCoin(count);
    co_await kerb::engine::realtime(0);
}

// --- the open buttons' wiring ---------------------------------------------------------------------------

void PopupButtonManager::onEnable() {
    buttons_.clear();
    for (OfferOpenButton* b : world().findAll<OfferOpenButton>(true)) {
        if (!b->offer) continue;
        // The list holds exactly the buttons subscribed here, which lets onDisable() undo the same
        // set.
        buttons_.push_back(b->handle<OfferOpenButton>());
        EventManager::Subscribe(b->offer->Settings().enableEvent,
                                EventHandler(*b, &OfferOpenButton::EnablePopup));
        EventManager::Subscribe(b->offer->Settings().disableEvent,
                                EventHandler(*b, &OfferOpenButton::DisablePopup));
    }
}

void PopupButtonManager::onDisable() {
    // During shutdown the event manager may already be gone, and then there is nothing to
    // unsubscribe from.
    if (!EventManager::HasInstance()) return;
    for (const auto& h : buttons_) {
        OfferOpenButton* b = h.get();
        // A button destroyed since onEnable() leaves an empty handle and is skipped.
        if (!b || !b->offer) continue;
        EventManager::Unsubscribe(b->offer->Settings().enableEvent,
                                  EventHandler(*b, &OfferOpenButton::EnablePopup));
        EventManager::Unsubscribe(b->offer->Settings().disableEvent,
                                  EventHandler(*b, &OfferOpenButton::DisablePopup));
    }
}

void PopupButtonManager::lateUpdate() {
    // The visible buttons stand in one line from its start, in the order they were found.
    float offset = top;
    for (const auto& h : buttons_) {
        OfferOpenButton* b = h.get();
        // Hidden buttons take no room, so the ones after them close the gap in the same frame.
        if (!b || !b->object().activeSelf()) continue;
        auto* rect = b->object().get<kerb::engine::RectTransform>();
        if (!rect) continue;
        Vandrel::PlaceAlong(*rect, direction, offset);
        // With top 0, spacing 10 and lengths 100 and 80, the first two buttons are placed at 0 and
        // 110, and the next one at 200.
        offset += Vandrel::LengthAlong(*rect, direction) + spacing;
    }
}

} // namespace Fennick2D::Scripts
