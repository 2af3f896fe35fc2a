/*
 * Switches a ladder step between its waiting and reached looks. SetReward fills in the step and
 * clears the reached flag, which lets SetCompleted work once more on a reused item.
 */
#include "game/liveops/ladder_step.hpp"

#include "engine/feedback/feedback_player.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include <string>

namespace Game::LiveOps {

void RewardItem::SetReward(const RescueReward& reward) {
    reward_ = reward;
    isCompleted = false;
    if (kerb::engine::Object* number = ticketText.get()) {
        number->setActive(true);
        if (auto* text = number->getInChildren<kerb::engine::TextGraphic>(true))
            text->text = std::to_string(reward.requireTicket);
    }
    if (kerb::engine::Object* mark = completed.get()) mark->setActive(false);
    if (kerb::engine::Image* picture = icon.get()) {
        // There is no default case, so a reward kind outside these three would leave the previous
        // picture standing.
        switch (reward.rewardType) {
        case RewardType::Coin:
            picture->sprite = coinSprite;
            break;
        case RewardType::UnlockParkingLot:
            picture->sprite = parkingSprite;
            break;
        case RewardType::UnlockTheme:
            picture->sprite = themeSprite;
            break;
        }
    }
}

void RewardItem::SetCompleted(bool animate) {
    if (isCompleted) return;
    isCompleted = true;
    if (kerb::engine::Object* number = ticketText.get()) number->setActive(false);
    if (kerb::engine::Object* mark = completed.get()) mark->setActive(true);
    // The flag, number and mark are already final here, so a step without a feedback player still
    // ends up looking reached.
    if (!animate) return;
    if (auto* feedback = object().get<kerb::engine::FeedbackPlayer>()) feedback->PlayFeedbacks();
}

} // namespace Game::LiveOps
