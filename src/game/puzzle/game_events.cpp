/*
 * Passes each raised event to its handlers through one shared helper. Delivery happens inside the
 * call, so the handlers have run by the time a raiser returns.
 */
#include "game/puzzle/game_events.hpp"

namespace Game::Gameplay::Scripts {

namespace {

// Arguments are forwarded only when a handler exists; otherwise the values given are neither
// copied nor moved from.
template <class... Args, class... Given> void raise(const GameEvent<Args...>& event, Given&&... args) {
    if (event.HasHandlers()) event.Invoke(std::forward<Given>(args)...);
}

} // namespace

void GameEvents::OnUpdateSoundSettings() {
    raise(UpdateSoundSettings);
}
void GameEvents::OnShowPopup(PopupType type) {
    raise(ShowPopup, type);
}
void GameEvents::OnHidePopup(PopupType type) {
    raise(HidePopup, type);
}
void GameEvents::OnShowPopupReward(std::int32_t rewardCoins, Picture giftBox, ClaimCallback claim) {
    // The picture and the callback are moved into Invoke's own parameters, and Invoke then passes
    // them on as copies, so one handler cannot use them up for the next.
    raise(ShowPopupReward, rewardCoins, std::move(giftBox), std::move(claim));
}
void GameEvents::OnTicketInteract() {
    raise(TicketInteract);
}
void GameEvents::OnRemoveAd() {
    raise(RemoveAd);
}
void GameEvents::OnGuestRescued(ObjectColor guestColor, std::int32_t guestQty) {
    raise(GuestRescued, guestColor, guestQty);
}
void GameEvents::OnMysteryCarDiscovered() {
    raise(MysteryCarDiscovered);
}
void GameEvents::OnConeBroken(bool hasLuckyItem, glm::vec3 position) {
    raise(ConeBroken, hasLuckyItem, position);
}
void GameEvents::OnGarageOut() {
    raise(GarageOut);
}
void GameEvents::OnConveyorOut() {
    raise(ConveyorOut);
}
void GameEvents::OnTimeServerRequested() {
    raise(TimeServerRequested);
}
void GameEvents::OnFree1HourPurchased() {
    raise(Free1HourPuchased);
}

} // namespace Game::Gameplay::Scripts
