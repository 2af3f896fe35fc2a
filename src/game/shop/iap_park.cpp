/*
 * Carries a sale from label to saved grant. start fills the labels through Init and InitPrice; a
 * tap goes through BuyPark to the store, whose completion ends in OnPurchased while the button
 * exists and otherwise makes the stored grant directly. On both paths the grant comes first and
 * SavePurchaseNow last, so the disk receives the finished state. isClick is the lock shared by
 * these steps: it is taken before a request and kept once the purchased look shows.
 */
#include "game/shop/iap_park.hpp"

#include "data/data_services.hpp"
#include "data/event_manager.hpp"
#include "data/my_game_save.hpp"
#include "data/profile.hpp"
#include "data/save_key.hpp"
#include "engine/routine/routine_runner.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/shop/coin_flight.hpp"
#include "game/shop/shop_ui_manager.hpp"
#include "game/ui/gameplay_ui.hpp"
#include "game/ui/popup.hpp"
#include "platform/local_stores.hpp"
#include "platform/store.hpp"
#include "services/advertisements.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

namespace {

using Game::Gameplay::Scripts::SaveKey;
using Game::Gameplay::Scripts::SaveKeyName;
using kerb::data::EventManager;
using kerb::data::EventType;

// An unset label or one already destroyed is skipped, so callers need not test their optional
// labels.
void write(const kerb::engine::Handle<kerb::engine::Text>& label, std::string text) {
    if (kerb::engine::Text* t = label.get()) t->text = std::move(text);
}

void show(const kerb::engine::Handle<kerb::engine::Object>& object, bool on) {
    if (kerb::engine::Object* o = object.get()) o->setActive(on);
}

// The stored time is emptied before the event goes out, so a listener that reads the key finds the
// offer already ended.
void endOffer(kerb::engine::World& world, SaveKey timeKey, EventType disable) {
    if (auto* store = kerb::platform::LocalStores::Of(world).typedStore)
        store->set(SaveKeyName(timeKey), std::string());
    EventManager::Annouce(disable);
    Game::Gameplay::Scripts::LevelFlow::Of(world).ShowMessage(PurchaseCompletedText,
                                                              PurchaseCompletedSeconds);
}

// "$" and the number in the general format: 9.99 gives $9.99, 5 gives $5.
std::string dollars(float price) {
    return fmt::format("${}", price);
}

} // namespace

// Integer division drops the remainder: 999 and 1000 both give 1, 2500 gives 2, and from 20000
// upwards the result stays at 20.
int CoinIconCount(std::int32_t coins) {
    return coins < 1000 ? 1 : std::min(coins / 1000, 20);
}

void SavePurchaseNow(kerb::engine::World& world) {
    // A purchase is rare and its loss costs the player money: it waits for the disk.
    if (kerb::data::Profile::HasInstance()) kerb::data::Profile::Instance()->update();
    const auto& stores = kerb::platform::LocalStores::Of(world);
    if (stores.typedStore) stores.typedStore->flushIfChanged();
    if (stores.preferences) stores.preferences->flushIfChanged();
    if (kerb::data::MyGameSave::isLoaded()) kerb::data::MyGameSave::SaveData();
    // A failed flush is only logged and no result reaches the caller, so the purchase flow goes on
    // as usual.
    if (auto* writer = kerb::data::DataServices::Of(world).writer; writer && !writer->flush())
        spdlog::error("a purchase could not be written to the disk yet; it is tried again");
}

// The conditions are independent, so one entry can add coins, remove advertisements and end an
// offer in the same call. The callers here follow it with SavePurchaseNow, which does the writing
// to disk.
void GrantPurchase(kerb::engine::World& world, const IAPTable& config) {
    if (config.coin > 0) kerb::data::Profile::AddCoins(config.coin);
    if (config.isNoAds) {
        if (auto* ads = kerb::services::Advertisements::Instance()) ads->RemoveAds(true);
        endOffer(world, SaveKey::TimeEnablePopupStarterPack, EventType::DisablePopupStarterPack);
    }
    if (config.key == ShopProductNames::MakeItRain)
        endOffer(world, SaveKey::TimeEnablePopupMakeItRainPack, EventType::DisablePopupMakeItRainPack);
}

// --- the button -----------------------------------------------------------------------------------------

void IAPPark::start() {
    // The listener is tied to the life of this node because the lambda holds a bare this.
    if (auto* button = object().get<Vandrel::Button>())
        button->pointerClick.listen(lifeWatch(), [this] {
            // A pop-up that has begun to close takes no more taps.
            const auto* popup = object().getInParent<Game::Gameplay::Scripts::Ui::Popup>();
            if (!popup || popup->IsOpen()) BuyPark();
        });
    Init();
    started_ = true;
}

void IAPPark::onApplicationFocus(bool focused) {
    // Focus may arrive before start; prices are then left to Init. Later returns to the game read
    // them from the store again.
    if (focused && started_) InitPrice();
}

void IAPPark::Init() {
    // Runs first because a subclass may set config here, and without one there is nothing to show.
    // InitPrice asks again, so the choice can change on a later focus.
    CheckPackConfig();
    if (!config) return;
    if (coinTxt) write(coinTxt, Game::Gameplay::Scripts::Ui::FormatCoins(config->coin));
    kerb::platform::Store* store = kerb::platform::Store::Of(world());
    if (!store) return;
    if (store->IsLoaded()) {
        InitPrice();
        return;
    }
    // The store may finish loading after the button is gone, hence the handle. If loading fails,
    // the labels keep their present text.
    store->WhenLoaded([self = handle<IAPPark>()](bool success) {
        if (success && self) self->InitPrice();
    });
}

// Fills the real price, then picks the comparison price: the store price of another product with
// fakeByPack, a fixed dollar amount when keyFakePrice is above zero, or none. Without a store the
// store prices become empty texts.
void IAPPark::InitPrice() {
    CheckPackConfig();
    if (!config) return;
    kerb::platform::Store* store = kerb::platform::Store::Of(world());
    const auto priceOf = [store](ShopProductNames p) {
        return store ? store->PriceText(memberName(p)) : std::string();
    };
    write(price, priceOf(config->key));
    if (config->fakeByPack) {
        write(priceFake, priceOf(config->keyFakePack));
    } else if (config->keyFakePrice > 0) {
        write(priceFake, dollars(config->keyFakePrice));
        show(iconSale, true);
    } else {
        // With no comparison price beside it, the real price moves to its anchor point.
        if (price)
            if (auto* rect = price->object().get<kerb::engine::RectTransform>())
                rect->setAnchoredPosition3D(glm::vec3(0.0F));
        if (priceFake) priceFake->object().setActive(false);
        show(iconSale, false);
    }
    ReloadBtn();
}

void IAPPark::ReloadBtn() {
    if (config && config->isNoAds && kerb::services::Advertisements::IsRemoveAds()) ActivePurchased();
}

void IAPPark::ActivePurchased() {
    // Locks BuyPark for good: OnPurchased frees the button only when the purchased look is not
    // showing.
    isClick = true;
    show(btnPurchased, true);
}

void IAPPark::BuyPark() {
    spdlog::info("isclick: {}", isClick ? "True" : "False");
    if (!config || isClick) return;
    kerb::platform::Store* store = kerb::platform::Store::Of(world());
    if (!store) {
        spdlog::warn("no purchase store: {} is not sold", memberName(config->key));
        return;
    }
    // Set before the request, since a completion arriving inside the Purchase call would otherwise
    // have its release of the lock overwritten. The entry and the product's grant are captured
    // now, so neither depends on the button later.
    isClick = true;
    // The grant must not hang on this button: the scene may go while the store asks.
    store->Purchase(memberName(config->key),
                    [self = handle<IAPPark>(), world = &world(), entry = *config,
                     grant = ProductGrant()](kerb::platform::PurchaseStatus status, std::string_view /*id*/) {
                        const bool success = status == kerb::platform::PurchaseStatus::Success;
                        if (self) {
                            self->OnPurchased(success, grant);
                        } else if (success) {
                            // The entry still holds its coins here, because GetCoin belongs to the
                            // button and does not run on this path.
                            GrantPurchase(*world, entry);
                            if (grant) grant(*world);
                            SavePurchaseNow(*world);
                        }
                    });
}

void IAPPark::OnPurchased(bool success, const Grant& grant) {
    if (success && config) {
        // The rest of the grant works from this copy, so a change of config during the steps below
        // cannot alter what was bought.
        const IAPTable entry = *config;
        if (btnPurchased && !btnPurchased->activeSelf()) btnPurchased->setActive(true);
        GetCoin();
        // The coins were added by `GetCoin`; the rest of the grant is the product's.
        IAPTable rest = entry;
        // Without this a pack of 5000 coins would add 10000: 5000 in GetCoin and 5000 in
        // GrantPurchase.
        rest.coin = 0;
        GrantPurchase(world(), rest);
        if (grant) grant(world());
        HandleBuySuccess();
        SavePurchaseNow(world());
    }
    // Reached after failure as well as success. A product without a purchased look can therefore
    // be bought again, while one that shows it stays locked.
    if (!btnPurchased || !btnPurchased->activeSelf()) isClick = false;
}

// The balance grows at once and does not wait for the icons; a hidden button skips just the
// flight.
void IAPPark::GetCoin() {
    if (!config || config->coin <= 0) return;
    if (object().activeInHierarchy())
        kerb::engine::startRoutine(*this, PlayEffectGetCoin(CoinIconCount(config->coin)));
    kerb::data::Profile::AddCoins(config->coin);
}

kerb::engine::Routine IAPPark::PlayEffectGetCoin(int count) {
    ShopUIManager* shop = ShopUIManager::HasInstance() ? ShopUIManager::Instance() : nullptr;
    if (!shop) co_return;
    CoinFlight flight;
    flight.parent = &shop->object();
    flight.from = icon ? icon->object().transform().position() : transform().position();
    // Without a counter icon the coins end where they started, and the arrival and end steps still
    // run.
    flight.to = shop->coinBoxIcon ? shop->coinBoxIcon->transform().position() : flight.from;
    flight.count = count;
    // The shop is looked up afresh on arrival and at the end, as it may have gone since the flight
    // began.
    flight.onArrive = [] {
        if (ShopUIManager::HasInstance()) ShopUIManager::Instance()->PlayAnimCoin();
    };
    flight.onEnd = [] {
        if (ShopUIManager::HasInstance()) ShopUIManager::Instance()->ReloadCoin();
        EventManager::Annouce(EventType::CoinAmountChanged);
    };
    // The icons belong to the shop, so the flight runs on it.
    kerb::engine::startRoutine(*shop, FlyCoins(std::move(flight)));
}

// --- the coin shop's packs --------------------------------------------------------------------------------

void IAPSimplePark::InitConfig(const IAPTable& entry) {
    // An entry without an icon leaves the image's present sprite in place.
    config = entry;
    if (entry.icon)
        if (kerb::engine::Image* image = icon.get()) image->sprite = entry.icon;
}

void IAPSimplePark::HandleBuySuccess() {
    if (!config) return;
    // The test compares enum values, so it relies on Coin3 to Coin6 standing in one run; a product
    // declared between them would count as a larger pack.
    const auto key = static_cast<std::int32_t>(config->key);
    if (key >= static_cast<std::int32_t>(ShopProductNames::Coin3) &&
        key <= static_cast<std::int32_t>(ShopProductNames::Coin6)) {
        spdlog::info("buy coin");
        EventManager::Annouce(EventType::CheckShowCoinReduceEvent);
    }
}

} // namespace Fennick2D::Scripts
