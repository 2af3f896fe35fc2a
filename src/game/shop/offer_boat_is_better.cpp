/*
 * Defines a timed offer that is open to activation outside the normal game mode and until it is
 * bought. CheckActivePopup decides whether it starts, HandleBuySuccess ends it, and the saved
 * purchase flag links the two through IsBlocked. The opening button applies the same mode test on
 * its own.
 */
#include "game/shop/offer_boat_is_better.hpp"

#include "game/puzzle/gameplay_mode.hpp"
#include "game/shop/offer_table.hpp"
#include "game/shop/offer_vip_for_life.hpp"

namespace Fennick2D::Scripts {

using Game::Gameplay::Scripts::GameModeManager;

PopupBoatIsBetter::PopupBoatIsBetter(kerb::engine::World& world)
    : TimedOffer(world, {.name = ClassName,
                         .stateKey = SaveKey::IsEnablePopupBoatIsBetter,
                         .timeKey = SaveKey::TimeEnablePopupBoatIsBetter,
                         .timeDuration = 172800,
                         .enableEvent = EventType::EnablePopupBoatIsBetter,
                         .disableEvent = EventType::DisablePopupBoatIsBetter,
                         .check = std::nullopt,
                         .disableClosesPopup = false}) {}

bool PopupBoatIsBetter::IsBoatIsBetterPurchased() {
    return SavedFlag(PurchasedKey);
}

void PopupBoatIsBetter::IsBoatIsBetterPurchased(bool value) {
    SaveFlagNow(PurchasedKey, value);
}

bool PopupBoatIsBetter::IsBlocked() const {
    return IsBoatIsBetterPurchased() || GameModeManager::IsNormal();
}

void PopupBoatIsBetter::CheckActivePopup() {
    if (IsBlocked()) return;
    // A count equal to the cap still passes: with a cap of 2, two available packs let this offer
    // start and three do not.
    if (IPopupPackManager::Of(World()).GetAvailablePackCount() > OfferTable::Of(World()).availableCap) return;
    // Activation happens from state 0 alone, so repeated checks do not start an offer that has
    // already left it.
    if (Record().State() != 0) return;
    Activate();
}

void PopupBoatIsBetter::HandleBuySuccess() {
    // The flag is saved before the offer ends, so a check made during the ending already finds it
    // blocked.
    IsBoatIsBetterPurchased(true);
    EndByPurchase();
    ShowPurchaseCompleted(World());
}

void BtnOpenPopupBoatIsBetter::start() {
    // In the normal mode the base start is skipped, so none of its setup runs for this button.
    if (GameModeManager::IsNormal()) {
        HiddenBtnInStore(false);
        return;
    }
    OfferOpenButton::start();
}

} // namespace Fennick2D::Scripts
