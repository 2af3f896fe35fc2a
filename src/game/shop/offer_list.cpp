// The game's timed offers, in the order the available-offer count lists them. Each offer is added once per
// run; its pop-up, open button and purchase button find it by name.
#include "game/shop/starter_pack.hpp"
#include "game/shop/timed_offer.hpp"

namespace Fennick2D::Scripts {

void AddOffers(kerb::engine::World& world) {
    auto& manager = IPopupPackManager::Of(world);
    if (!manager.popupPacks.empty()) return;
    manager.Add(std::make_unique<PopupStarterPack>(world));
}

} // namespace Fennick2D::Scripts
