/*
 * Gives back the lasting effects of products the store reports as owned. RestoreOwnedProducts asks
 * once and leaves the answer in a RestoreSlot kept by the world; a step in the Services phase
 * picks it up when the key-value save file is loaded and passes it to GrantOwnedProducts. That
 * function looks each product up in the Grants table, writes what is not yet recorded, and saves
 * once at the end if something changed.
 */
#include "game/shop/store_restore.hpp"

#include "data/my_game_save.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/shop/iap_park.hpp"
#include "game/shop/offer_boat_is_better.hpp"
#include "game/shop/offer_parking_lot.hpp"
#include "game/shop/offer_parking_lot2.hpp"
#include "game/shop/offer_parking_lot_full.hpp"
#include "game/shop/offer_vip_for_life.hpp"
#include "game/shop/shop_products.hpp"
#include "game/shop/starter_pack.hpp"
#include "platform/store.hpp"
#include "services/advertisements.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

namespace {

using Game::Gameplay::Scripts::ParkingLotManager;

// A purchase record: read, and raised for good.
struct Flag {
    // Both pointers are null for a product with no record of its own; the grant loop tests `read`
    // before using either.
    bool (*read)() = nullptr;
    void (*write)(bool) = nullptr;
};

using PLM = ParkingLotManager;
constexpr Flag FullCarPark{&PLM::IsFullParkingLotPurchased, &PLM::IsFullParkingLotPurchased};

// What an owned product grants for good beside the removal of advertisements, and the offer that sells it.
struct OwnedGrant {
    ShopProductNames product;
    std::string_view offer;
    Flag flag;
};

// The search takes the first row that matches the product. The two full car park products share
// one offer and one flag, so owning either or both raises it once. The starter pack has an empty
// flag, since its row serves only to mark its offer.
constexpr std::array<OwnedGrant, 7> Grants{{
    {ShopProductNames::StarterPark, PopupStarterPack::ClassName, {}},
    {ShopProductNames::MoreParkingSlot,
     PopupParkingLotPack::ClassName,
     {&PLM::IsParkingLotPurchased, &PLM::IsParkingLotPurchased}},
    {ShopProductNames::MoreParkingSlot2,
     PopupParkingLotPack2::ClassName,
     {&PLM::IsParkingLot2Purchased, &PLM::IsParkingLot2Purchased}},
    {ShopProductNames::FullParkingSlot1, PopupParkingLotUltimatePack::ClassName, FullCarPark},
    {ShopProductNames::FullParkingSlot2, PopupParkingLotUltimatePack::ClassName, FullCarPark},
    {ShopProductNames::VipForLife,
     PopupVipForLife::ClassName,
     {&PopupVipForLife::IsPurchased, &PopupVipForLife::IsPurchased}},
    {ShopProductNames::BoatIsBetter,
     PopupBoatIsBetter::ClassName,
     {&PopupBoatIsBetter::IsBoatIsBetterPurchased, &PopupBoatIsBetter::IsBoatIsBetterPurchased}},
}};

bool removesAdvertisements(kerb::engine::World& world, ShopProductNames product) {
    const auto& entries = ShopTable::Of(world).entries;
    return std::ranges::any_of(
        entries, [product](const auto& e) { return e.second.key == product && e.second.isNoAds; });
}

// The store's answer, held until the key-value save file has loaded.
struct RestoreSlot {
    bool asked = false;
    std::optional<std::vector<std::string>> owned;
};

} // namespace

void GrantOwnedProducts(kerb::engine::World& world, const std::vector<std::string>& productIds) {
    bool changed = false;
    for (const std::string& id : productIds) {
        const std::optional<ShopProductNames> product = ShopProductFromName(id);
        if (!product) {
            spdlog::warn("store: the owned product \"{}\" is not one of the game's", id);
            continue;
        }
        spdlog::info("store: {} is owned", id);
        // Kept apart from the table lookup below, so a product with no row in Grants can still
        // remove advertisements.
        if (removesAdvertisements(world, *product) && !kerb::services::Advertisements::IsRemoveAds()) {
            if (auto* ads = kerb::services::Advertisements::Instance()) ads->RemoveAds(true);
            changed = true;
        }
        const auto grant = std::ranges::find(Grants, *product, &OwnedGrant::product);
        if (grant == Grants.end()) continue;
        // A flag that is already raised is not written, so a run that finds nothing to add does
        // not save.
        if (grant->flag.read && !grant->flag.read()) {
            grant->flag.write(true);
            changed = true;
        }
        if (TimedOffer* offer = IPopupPackManager::Of(world).Find(grant->offer);
            offer && offer->Record().State() == 0) {
            offer->Record().SetState(2);
            changed = true;
        }
    }
    if (changed) SavePurchaseNow(world);
}

void RestoreOwnedProducts(kerb::engine::World& world) {
    auto& slot = world.statics<RestoreSlot>();
    kerb::platform::Store* store = kerb::platform::Store::Of(world);
    // `asked` is set only when there is a store, so a call made without one does not use up the
    // single request. A second call after that returns here and registers no second Services step.
    if (slot.asked || !store) return;
    slot.asked = true;
    store->WhenLoaded([&world](bool loaded) {
        kerb::platform::Store* s = kerb::platform::Store::Of(world);
        if (!loaded || !s) return;
        s->Restore(
            [&world](std::vector<std::string> ids) { world.statics<RestoreSlot>().owned = std::move(ids); });
    });
    world.onPhase(kerb::engine::Phase::Services, [&world] {
        auto& held = world.statics<RestoreSlot>().owned;
        if (!held || !kerb::data::MyGameSave::isLoaded()) return;
        const std::vector<std::string> ids = std::move(*held);
        // Moving out of an optional leaves it engaged, so without the reset the next pass would
        // grant again from a moved-from list.
        held.reset();
        GrantOwnedProducts(world, ids);
    });
}

} // namespace Fennick2D::Scripts
