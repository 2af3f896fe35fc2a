/*
 * Tells the layout registry how to build the shop's and the offers' components from layout data.
 * Each registered function adds its component to the object, then fills its fields and links its
 * parts. The purchase-button types share `purchaseButton`, which also copies in their product
 * entry. The sprite lists are registered ahead of the types, because loading the product table
 * looks its icons up in the registry.
 */
#include "game/shop/shop_types.hpp"

#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/layout_links.hpp"
#include "engine/ui/text.hpp"
#include "game/shop/offer_popup.hpp"
#include "game/shop/offer_types.hpp"
#include "game/shop/purchase_sheet.hpp"
#include "game/shop/shop_products.hpp"
#include "game/shop/shop_ui_manager.hpp"
#include "game/ui/asset_json.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/popup_layouts.hpp"
#include "game/ui/sprite_list.hpp"
#include "game/ui/type_registration.hpp"

namespace Game::Shop {

namespace {

namespace fs = Fennick2D::Scripts;
using kerb::engine::LayoutFields;
using kerb::engine::linkPart;
using kerb::engine::linkPartObject;
using kerb::engine::Object;

constexpr std::string_view ArtFile = "art/ui/shop/shop_art.json";
constexpr std::string_view OfferArtFile = "art/ui/offers/offers_art.json";

// The fields every purchase button has.
void purchaseButton(fs::IAPPark& p, const LayoutFields& f) {
    // The value is the name of a table entry, such as "StarterPack", not of a product; the product
    // is the entry's `key`. A button without the field gets its entry later, as the coin packs do
    // through `InitConfig`.
    if (f.has("config")) {
        const std::string name = f.string("config", {});
        const fs::IAPTable* entry = fs::ShopTable::Of(p.world()).Find(name);
        if (!entry) f.fail("config", "\"" + name + "\" is not in the product table");
        p.config = *entry;
    }
    linkPart(f, "price", p.price);
    linkPart(f, "priceFake", p.priceFake);
    linkPart(f, "coinTxt", p.coinTxt);
    linkPartObject(f, "btnPurchased", p.btnPurchased);
    linkPart(f, "icon", p.icon);
    linkPartObject(f, "iconSale", p.iconSale);
}

} // namespace

void registerShopTypes(kerb::engine::LayoutRegistry& registry) {
    // With no current world, the sprite lists and the offers are skipped and only the component
    // types are registered.
    if (kerb::engine::World* world = kerb::engine::World::current()) {
        Gameplay::Scripts::Ui::RegisterSpriteList(*world, registry, ArtFile, "shop.");
        Gameplay::Scripts::Ui::RegisterSpriteList(*world, registry, OfferArtFile, "offers.");
        fs::AddOffers(*world);
    }
    registerOfferTypes(registry);
    registry.add("IAPPark",
                 [](Object& o, const LayoutFields& f) { purchaseButton(o.add<fs::IAPPark>(), f); });
    registry.add("IAPSimplePark",
                 [](Object& o, const LayoutFields& f) { purchaseButton(o.add<fs::IAPSimplePark>(), f); });
    // An ordinary purchase button that also needs the offer it sells, which is linked before the
    // shared fields are read.
    registry.add("OfferPurchaseButton", [](Object& o, const LayoutFields& f) {
        auto& p = o.add<fs::OfferPurchaseButton>();
        p.offer = &linkedOffer(o, f);
        purchaseButton(p, f);
    });
    registry.add("ShopUIManager", [](Object& o, const LayoutFields& f) {
        auto& s = o.add<fs::ShopUIManager>();
        linkPart(f, "box", s.box);
        linkPart(f, "boxCoin", s.boxCoin);
        linkPartObject(f, "coinBoxIcon", s.coinBoxIcon);
        linkPartObject(f, "coinParkParent", s.coinParkParent);
        linkPart(f, "starterPark", s.starterPark);
        // The current value is passed as the fallback, so a layout that leaves these out keeps 3
        // columns and a step of 320 by 380.
        s.packColumns = f.integer("packColumns", s.packColumns);
        s.packStep = f.vec2("packStep", s.packStep);
        // The layout gives a bare file name; the folder and ".json" are added here. The file loads
        // through this same registry, so its button can use the types registered here. Without the
        // field the prefab stays unset and the shop builds no pack buttons.
        if (f.has("coinParkPrefab")) {
            const auto file = Gameplay::Scripts::Ui::AssetsOf(o.world()) /
                              Gameplay::Scripts::Ui::PopupLayouts::Folder /
                              (f.string("coinParkPrefab", {}) + ".json");
            s.coinParkPrefab =
                kerb::engine::Layout::load(file, kerb::engine::LayoutRegistry::of(o.world())).prefab();
        }
    });
    registry.add("ShopCoinView", [](Object& o, const LayoutFields& f) {
        auto& v = o.add<fs::ShopCoinView>();
        linkPart(f, "coin", v.coin);
        linkPartObject(f, "coinIcon", v.coinIcon);
    });
    // These two have no fields to read: they find the button on their own object when they start.
    Gameplay::Scripts::Ui::addPlainType<fs::BtnOpenShop>(registry, "BtnOpenShop");
    Gameplay::Scripts::Ui::addPlainType<fs::BtnCloseShop>(registry, "BtnCloseShop");
    registry.add("OfferPopup", [](Object& o, const LayoutFields& f) {
        auto& p = o.add<fs::OfferPopup>();
        p.offer = &linkedOffer(o, f);
        linkPart(f, "box", p.box);
    });
    registry.add("PopupButtonManager", [](Object& o, const LayoutFields& f) {
        auto& m = o.add<fs::PopupButtonManager>();
        m.top = f.number("top", m.top);
        m.spacing = f.number("spacing", m.spacing);
        m.direction = Vandrel::ReadLineDirection(f, "direction", m.direction);
    });
    registry.add("PurchaseSheetView", [](Object& o, const LayoutFields& f) {
        auto& v = o.add<fs::PurchaseSheetView>();
        linkPart(f, "title", v.title);
        linkPart(f, "price", v.price);
        linkPartObject(f, "card", v.card);
    });
}

} // namespace Game::Shop
