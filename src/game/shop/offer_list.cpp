// The game's timed offers, in the order the available-offer count lists them. Each offer is added once per
// run; its pop-up, open button and purchase button find it by name.
#include "game/shop/offer_boat_is_better.hpp"
#include "game/shop/offer_free_1_hour.hpp"
#include "game/shop/offer_halloween_deal.hpp"
#include "game/shop/offer_make_it_rain.hpp"
#include "game/shop/offer_parking_lot.hpp"
#include "game/shop/offer_parking_lot2.hpp"
#include "game/shop/offer_parking_lot_full.hpp"
#include "game/shop/offer_vip_for_life.hpp"
#include "game/shop/starter_pack.hpp"
#include "game/shop/timed_offer.hpp"

namespace Fennick2D::Scripts {

void AddOffers(kerb::engine::World& world) {
    auto& manager = IPopupPackManager::Of(world);
    if (!manager.popupPacks.empty()) return;
    manager.Add(std::make_unique<PopupStarterPack>(world));
    manager.Add(std::make_unique<PopupMakeItRain>(world));
    manager.Add(std::make_unique<PopupParkingLotPack>(world));
    manager.Add(std::make_unique<PopupParkingLotPack2>(world));
    manager.Add(std::make_unique<PopupParkingLotUltimatePack>(world));
    manager.Add(std::make_unique<PopupBoatIsBetter>(world));
    manager.Add(std::make_unique<PopupVipForLife>(world));
    manager.Add(std::make_unique<PopupFree1Hour>(world));
    manager.Add(std::make_unique<PopupHalloweenDeal>(world));
}

} // namespace Fennick2D::Scripts
