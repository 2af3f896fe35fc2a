/*
 * Registers, by layout type name, the functions that build the offer components when a layout is
 * loaded. The functions here add the component to the layout's object and then fill it from the
 * layout's fields: plain values, links to other parts and, for the open buttons, the offer found
 * by `linkedOffer`. Unknown offer names and keys go to `f.fail`, so they come up while the layout
 * is being built and not at the first tap.
 */
#include "game/shop/offer_types.hpp"

#include "engine/anim/part_animation.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/layout_links.hpp"
#include "engine/ui/text.hpp"
#include "game/shop/offer_boat_is_better.hpp"
#include "game/shop/offer_coin_pack_views.hpp"
#include "game/shop/offer_coin_packs.hpp"
#include "game/shop/offer_free_1_hour.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/type_registration.hpp"

namespace Game::Shop {

namespace {

namespace fs = Fennick2D::Scripts;
using kerb::engine::LayoutFields;
using kerb::engine::linkPart;
using kerb::engine::linkPartObject;
using kerb::engine::Object;

// An open button of the pattern in one of its forms, with the pattern's fields.
template <class T> void openButton(Object& o, const LayoutFields& f) {
    // `T` needs the members `offer`, `box` and `timeTxt`. The button borrows the offer by pointer
    // and doesn't own it.
    auto& b = o.add<T>();
    b.offer = &linkedOffer(o, f);
    linkPartObject(f, "box", b.box);
    linkPart(f, "timeTxt", b.timeTxt);
}

template <class T> void coinPopup(Object& o, const LayoutFields& f) {
    linkPart(f, "box", o.add<T>().box);
}

} // namespace

// Looks the name up in the manager of the object's own world. `f.fail` must not return, because
// the pointer is dereferenced right after it; a layout without the field is looked up under the
// empty name.
fs::TimedOffer& linkedOffer(Object& o, const LayoutFields& f) {
    const std::string name = f.string("offer", {});
    fs::TimedOffer* offer = fs::IPopupPackManager::Of(o.world()).Find(name);
    if (!offer) f.fail("offer", "\"" + name + "\" is not a registered offer");
    return *offer;
}

void registerOfferTypes(kerb::engine::LayoutRegistry& registry) {
    registry.add("OfferOpenButton", openButton<fs::OfferOpenButton>);
    registry.add("BtnOpenPopupFree1Hour", openButton<fs::BtnOpenPopupFree1Hour>);
    registry.add("BtnOpenPopupBoatIsBetter", openButton<fs::BtnOpenPopupBoatIsBetter>);
    Gameplay::Scripts::Ui::addPlainType<fs::PopupPackManager>(registry, "PopupPackManager");
    registry.add("BtnPopupPackManager", [](Object& o, const LayoutFields& f) {
        auto& m = o.add<fs::BtnPopupPackManager>();
        // The member's current value is the fallback, so a layout that leaves the field out keeps
        // the class's own default.
        m.spacing = f.number("spacing", m.spacing);
        m.direction = Vandrel::ReadLineDirection(f, "direction", m.direction);
    });
    registry.add("BtnOpenPopupPack", [](Object& o, const LayoutFields& f) {
        auto& b = o.add<fs::BtnOpenPopupPack>();
        const std::string key = f.string("key", {});
        // `None` is refused as well as an unknown name, since the button needs a real coin offer
        // as its key.
        const auto parsed = fs::PopupPackKeyFromName(key);
        if (!parsed || *parsed == fs::PopupPackKey::None)
            f.fail("key", "\"" + key + "\" is not a coin offer");
        b.key = *parsed;
        b.ignoreEndEvent = f.flag("ignoreEndEvent", b.ignoreEndEvent);
        linkPartObject(f, "vfx", b.vfx);
        linkPart(f, "timeTxt", b.timeTxt);
    });
    registry.add("PopupCoinBooster", [](Object& o, const LayoutFields& f) {
        coinPopup<fs::PopupCoinBooster>(o, f);
        // `o.get` finds the component that `coinPopup` has just added, so this link has to come
        // second.
        linkPart(f, "skeletonAnimation", o.get<fs::PopupCoinBooster>()->skeletonAnimation);
    });
    registry.add("PopupCoinReduce", coinPopup<fs::PopupCoinReduce>);
}

} // namespace Game::Shop
