/*
 * Holds the rules for starting and completing the VIP-for-life offer, on top of the window that
 * `TimedOffer` runs. `CheckActivePopup` passes a row of conditions before it calls `Activate`, and
 * `HandleBuySuccess` records the purchase and ends the window. The purchase itself is a boolean in
 * the key-value save file, reached through `SavedFlag` and `SaveFlagNow`.
 */
#include "game/shop/offer_vip_for_life.hpp"

#include "data/my_game_save.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/shop/offer_parking_lot.hpp"
#include "game/shop/offer_table.hpp"
#include "game/puzzle/parking_lot_manager.hpp"

#include <spdlog/spdlog.h>

namespace Fennick2D::Scripts {

using Game::Gameplay::Scripts::GameModeManager;
using Game::Gameplay::Scripts::ParkingLotManager;

bool SavedFlag(std::string_view key) {
    using kerb::data::MyGameSave;
    if (!MyGameSave::isLoaded() || !MyGameSave::HasKey(key)) return false;
    try {
        return MyGameSave::Load<bool>(key);
    } catch (const std::exception& e) {
        spdlog::error("{}: {}", key, e.what());
        return false;
    }
}

void SaveFlagNow(std::string_view key, bool value) {
    kerb::data::MyGameSave::Save(key, value, true);
}

// The window is 172800 s, that is 48 hours of 3600 s.
PopupVipForLife::PopupVipForLife(kerb::engine::World& world)
    : TimedOffer(world, {.name = ClassName,
                         .stateKey = SaveKey::IsEnablePopupVipForLife,
                         .timeKey = SaveKey::TimeEnablePopupVipForLife,
                         .timeDuration = 172800,
                         .enableEvent = EventType::EnablePopupVipForLife,
                         .disableEvent = EventType::DisablePopupVipForLife,
                         .check = OfferCheck::PopupVipForLife}) {}

bool PopupVipForLife::IsPurchased() {
    return SavedFlag(PurchasedKey);
}

void PopupVipForLife::IsPurchased(bool value) {
    SaveFlagNow(PurchasedKey, value);
}

void PopupVipForLife::CheckActivePopup() {
    auto& offers = IPopupPackManager::Of(World());
    // Other modes skip the test of the first parking-space offer and go straight to the cap and
    // the stored state. In the Normal mode an unregistered first offer also stops the activation.
    if (GameModeManager::IsNormal()) {
        auto* first = offers.Get<PopupParkingLotPack>();
        if (ParkingLotManager::IsParkingLotPurchased() || !first || first->IsAvailable() || !first->IsActivated())
            return;
    }
    // The cap counts the offers already available: with 2, this one may still start as the third,
    // but not as the fourth.
    if (offers.GetAvailablePackCount() > OfferTable::Of(World()).availableCap) return;
    if (Record().State() != 0) return;
    Activate();
}

void PopupVipForLife::HandleBuySuccess() {
    // Recorded first, so `IsBlocked` is already true when the window ends.
    IsPurchased(true);
    EndByPurchase();
    ShowPurchaseCompleted(World());
}

} // namespace Fennick2D::Scripts
