/*
 * Connects the shop to the rest of the game. `InstallShop` adds the offers to the world, then
 * installs `ShopPerks`, which answers what the player owns, and `ShopAdsFlow`, which serves the
 * advertisements' calls, and last the local store with its purchase sheet. The perks and ads
 * methods keep no purchase state here: they ask the offers, the scene's managers or the save file
 * on each call. Scene managers and offers may be absent, so the methods test for them and fall
 * back to "not owned" or to doing nothing.
 */
#include "game/shop/shop_flow.hpp"

#include "data/data_services.hpp"
#include "data/my_game_save.hpp"
#include "engine/core/world.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/shop/offer_coin_packs.hpp"
#include "game/shop/offer_free_1_hour.hpp"
#include "game/shop/purchase_sheet.hpp"
#include "game/shop/shop_products.hpp"
#include "game/shop/starter_pack.hpp"
#include "game/shop/store_restore.hpp"
#include "game/shop/timed_offer.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/message_manager.hpp"
#include "game/ui/update_popups.hpp"
#include "platform/local_stores.hpp"
#include "platform/store_local.hpp"

#include <spdlog/spdlog.h>

namespace Game::Shop {

namespace {

namespace fs = Fennick2D::Scripts;

// A purchase record of the key-value save file: false when missing or unreadable.
bool savedFlag(std::string_view key) {
    // The order matters: keys are looked up only once the save file is loaded, and before that
    // nothing counts as bought.
    if (!kerb::data::MyGameSave::isLoaded() || !kerb::data::MyGameSave::HasKey(key)) return false;
    try {
        return kerb::data::MyGameSave::Load<bool>(key);
    } catch (const std::exception& e) {
        // A value that can't be read as a boolean is logged and counts as not bought, so a damaged
        // record doesn't stop the caller.
        spdlog::error("{}: {}", key, e.what());
        return false;
    }
}

// The local store's sheet lives as long as the run.
struct SheetSlot {
    // The store is given a bare pointer to this sheet, so the sheet is kept in the world's
    // statics, where it outlasts `InstallShop`.
    std::unique_ptr<fs::KitPurchaseSheet> sheet;
};

} // namespace

ShopFlow::ShopFlow() = default;

// Offers registered with the pop-up manager decide for themselves; a kind that isn't found there,
// or a call without a current world, goes to the base class.
void ShopFlow::CheckActivePopup(Gameplay::Scripts::OfferCheck offer) {
    kerb::engine::World* world = kerb::engine::World::current();
    fs::TimedOffer* found = world ? fs::IPopupPackManager::Of(*world).Find(offer) : nullptr;
    if (!found) {
        LiveOps::LiveOpsFlow::CheckActivePopup(offer);
        return;
    }
    found->CheckActivePopup();
}

// --- what the player owns -------------------------------------------------------------------------------

float ShopPerks::CoinBooster() const {
    // 0 stands for no booster, which is also the answer in a scene without the coin offers'
    // manager.
    return fs::PopupPackManager::HasInstance() ? fs::PopupPackManager::Instance()->CoinBooster() : 0.0F;
}

bool ShopPerks::IsCoinReduce() const {
    return fs::PopupPackManager::HasInstance() && fs::PopupPackManager::Instance()->IsCoinReduce();
}

bool ShopPerks::IsBoatIsBetterPurchased() const {
    return savedFlag("is_boat_is_better_purchased");
}

// True only while a bought pass is running; an unregistered pass counts as inactive.
bool ShopPerks::IsFree1HourActive() const {
    auto* pass = fs::IPopupPackManager::Of(world_).Get<fs::PopupFree1Hour>();
    return pass && pass->IsPurchaseAndActivated();
}

// 0 when the pass isn't registered, the same as when there is no time left to show.
std::int64_t ShopPerks::Free1HourTimeRemaining() const {
    auto* pass = fs::IPopupPackManager::Of(world_).Get<fs::PopupFree1Hour>();
    return pass ? pass->GetTimeRemaining() : 0;
}

// The key must stay equal to `PopupVipForLife::PurchasedKey`, under which the purchase is written.
// The file is asked on every call, so a new purchase shows at the next one.
bool ShopPerks::IsVipForLifePurchased() const {
    return savedFlag("is_vip_for_life_purchased");
}

// --- the advertisements' calls --------------------------------------------------------------------------

bool ShopAdsFlow::ShowMessage(std::string_view text, float seconds) {
    // The return value tells the caller whether the message was passed on: without a message
    // manager nothing is shown and the answer is false.
    if (!Gameplay::Scripts::Ui::MessageManager::HasInstance()) return false;
    Gameplay::Scripts::LevelFlow::Of(world_).ShowMessage(text, seconds);
    return true;
}

void ShopAdsFlow::CheckStarterPack() {
    if (auto* starter = fs::IPopupPackManager::Of(world_).Get<fs::PopupStarterPack>())
        starter->CheckActivePopup();
}

// The base class's part runs in any case; the scene's event follows only when the scene has a
// `GameEvents`.
void ShopAdsFlow::RaiseAdsRemoved() {
    AdsFlow::RaiseAdsRemoved();
    if (Gameplay::Scripts::GameEvents::HasInstance()) Gameplay::Scripts::GameEvents::Instance()->OnRemoveAd();
}

// Subscribes to the current `GameEvents` instance; when there is none, the handler is dropped and
// won't be called later.
void ShopAdsFlow::ListenAdsRemoved(kerb::engine::Watch owner, std::function<void()> handler) {
    if (auto* events = Gameplay::Scripts::GameEvents::Instance())
        events->RemoveAd.Subscribe(std::move(owner), std::move(handler));
}

// A pop-up counts as open while the cover behind it is active in the hierarchy, either on the play
// scene's canvas or on the home screen. A manager that is missing, or whose cover is gone, counts
// as not showing.
bool ShopAdsFlow::IsPopupOpen() const {
    const auto showing = [](const kerb::engine::Handle<kerb::engine::Object>& cover) {
        return cover && cover->activeInHierarchy();
    };
    namespace ui = Gameplay::Scripts::Ui;
    return (ui::CanvasManager::HasInstance() && showing(ui::CanvasManager::Instance()->panel)) ||
           (ui::HomeUiManager::HasInstance() && showing(ui::HomeUiManager::Instance()->panelCover));
}

void ShopAdsFlow::ListenFree1HourPurchased(kerb::engine::Watch owner, std::function<void()> handler) {
    if (auto* pass = fs::IPopupPackManager::Of(world_).Get<fs::PopupFree1Hour>())
        pass->ListenPurchased(std::move(owner), std::move(handler));
}

// Asks the installed `Perks` and not the offer directly, so the advertisements and the rest of the
// game get the same answer.
bool ShopAdsFlow::IsFree1HourActive() const {
    return Gameplay::Scripts::Perks::Of(world_).IsFree1HourActive();
}

// --- installing -----------------------------------------------------------------------------------------

void InstallShop(kerb::engine::World& world) {
    // These three come before the data folder is checked, so offers, perks and ads work even when
    // no store can be installed.
    fs::AddOffers(world);
    Gameplay::Scripts::Perks::Install(world, std::make_unique<ShopPerks>(world));
    kerb::services::AdsFlow::Install(world, std::make_unique<ShopAdsFlow>(world));

    const auto& data = kerb::data::DataServices::Of(world);
    const auto& stores = kerb::platform::LocalStores::Of(world);
    // All three are dereferenced for the store below, so one missing piece means no store and no
    // restoring of owned products.
    if (!data.fileSystem || !data.writer || !stores.settings) {
        spdlog::error("shop: no data folder, so no purchase store");
        return;
    }
    auto& slot = world.statics<SheetSlot>();
    slot.sheet = std::make_unique<fs::KitPurchaseSheet>(world);
    auto store = std::make_unique<kerb::platform::LocalStore>(
        world, *stores.settings, fs::ShopTable::Of(world).catalogueJson, *data.fileSystem, *data.writer,
        data.dataFolder);
    // The sheet is set before the store is handed over by `std::move`, after which `store` is
    // null.
    store->SetSheet(slot.sheet.get());
    kerb::platform::Store::Install(world, std::move(store));
    // Runs last because it is given only the world and needs the installed store to be found
    // there.
    fs::RestoreOwnedProducts(world);
}

} // namespace Game::Shop
