// The play screen of the shop's fixture with every named offer built as the play scene builds it: their
// pop-ups, open buttons and the in-level coin offers' manager and icon column from their layouts, the open
// buttons wired again, the one-hour pass's pass phrase setting, and a server clock that the test sets.
#pragma once

#include "shop_fixture.hpp"

#include "game/puzzle/parking_lot_manager.hpp"
#include "game/shop/offer_boat_is_better.hpp"
#include "game/shop/offer_coin_pack_views.hpp"
#include "game/shop/offer_coin_packs.hpp"
#include "game/shop/offer_free_1_hour.hpp"
#include "game/shop/offer_halloween_deal.hpp"
#include "game/shop/offer_make_it_rain.hpp"
#include "game/shop/offer_parking_lot.hpp"
#include "game/shop/offer_parking_lot2.hpp"
#include "game/shop/offer_parking_lot_full.hpp"
#include "game/shop/offer_vip_for_life.hpp"
#include "services/get_time_server.hpp"

namespace Game::Shop::testing {

// The short names of the offers' layouts ("OfferPopup<name>.json", "OfferBtnOpen<name>.json").
inline constexpr std::array<std::string_view, 8> OfferLayoutNames = {
    "MakeItRain", "ParkingLotPack", "ParkingLotPack2", "ParkingLotUltimatePack",
    "BoatIsBetter", "VipForLife", "Free1Hour", "HalloweenDeal"};

class OfferTest : public ShopTest {
  protected:
    explicit OfferTest(std::string_view storeJson = {}) : ShopTest(storeJson) {
        settings = kerb::platform::Settings(
            kerb::platform::Json{{"profilePassPhrase", "a phrase for tests"}, {"free1HourPassPhrase", "hxw5830"}});
        engine::LayoutRegistry& registry = engine::LayoutRegistry::of(world);
        const auto popups = sourceAssets / "layouts/popups";
        for (std::string_view name : OfferLayoutNames) {
            engine::Layout::load(popups / ("OfferPopup" + std::string(name) + ".json"), registry)
                .build(world, &engine::findPartObject(*hud, "Popups"));
            engine::Layout::load(popups / ("OfferBtnOpen" + std::string(name) + ".json"), registry)
                .build(world, &engine::findPartObject(*hud, "OfferButtons"));
        }
        engine::Layout::load(popups / "OfferCoinIcons.json", registry)
            .build(world, &engine::findPartObject(*hud, "OfferButtons"));
        // The wiring found only the starter pack's button when it was enabled.
        engine::Object& wiring = engine::findPartObject(*hud, "OfferButtonWiring");
        wiring.setActive(false);
        wiring.setActive(true);
        timeServer = &world.createObject("GetTimeServer").add<kerb::services::GetTimeServer>();
    }

    // The coin offers' manager, made as the play scene's layout makes it.
    void buildCoinOffers() {
        engine::Layout::load(sourceAssets / "layouts/popups/OfferCoinPacks.json", engine::LayoutRegistry::of(world))
            .build(world, &engine::findPartObject(*hud, "Popups"));
    }

    template <class T> T& offer() { return *fs::IPopupPackManager::Of(world).Get<T>(); }
    fs::OfferPopup& popupOf(const fs::TimedOffer& o) {
        for (fs::OfferPopup* p : world.findAll<fs::OfferPopup>(true))
            if (p->offer == &o) return *p;
        ADD_FAILURE() << "no pop-up for " << o.Name();
        return *world.findFirst<fs::OfferPopup>();
    }
    fs::OfferOpenButton& buttonOf(const fs::TimedOffer& o) {
        for (fs::OfferOpenButton* b : world.findAll<fs::OfferOpenButton>(true))
            if (b->offer == &o) return *b;
        ADD_FAILURE() << "no open button for " << o.Name();
        return *world.findFirst<fs::OfferOpenButton>();
    }
    // A won level's offers decide with the next displayed level `next`, in the win sequence's order.
    void winTo(int next) {
        kerb::data::Profile::LevelDisplay(next);
        auto& flow = Gameplay::Scripts::LevelFlow::Of(world);
        using Gameplay::Scripts::OfferCheck;
        for (OfferCheck c : {OfferCheck::PopupParkingLotPack, OfferCheck::PopupParkingLotUltimatePack,
                             OfferCheck::PopupParkingLotPack2, OfferCheck::PopupMakeItRain,
                             OfferCheck::PopupHalloweenDeal, OfferCheck::PopupFree1Hour, OfferCheck::PopupVipForLife})
            flow.CheckActivePopup(c);
    }
    // Server time known, at `seconds`.
    void serverAt(std::int64_t seconds) {
        timeServer->isGetTimeSuccess = true;
        timeServer->unixTime = seconds;
        timeServer->requestedTime = static_cast<float>(world.uptimeSeconds());
    }

    kerb::services::GetTimeServer* timeServer = nullptr;
};

} // namespace Game::Shop::testing
