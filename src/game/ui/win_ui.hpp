// The win screen and the rating request. The Win phase raises the level counters, sets the race ticket
// flag and then opens this screen (unless a rescue event takes the win). After the wins that bring the
// displayed level to one of the table's rating levels, the rating request comes first: one to five stars,
// and from the table's fewest stars on, the store page opens through the device's link opener (which
// opens only web and store addresses). Its closing leads, a moment later, to the congratulation: a trophy
// with stars that play "appear" and then "idle", the level's coins counting up, the race ticket when the
// win earned one, and after a second the next-level button, with game time stopped. The next-level button
// hands over to the race pop-up when the race has just been completed, and otherwise asks for the
// "next_level" interstitial (unless the one-hour pass runs) and loads the next level.
//
// The congratulation and the rating request are pop-ups of the one convention; they leave the phase at Win.
// Once either has begun to close it takes no more taps, so the next level loads once.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/tween_ref.hpp"

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

namespace kerb::engine {
class PartAnimation;
class Text;
} // namespace kerb::engine
namespace Vandrel {
class Button;
}

namespace Game::Gameplay::Scripts::Ui {

class Popup;

// Plays "appear" and then "idle" (looping) on its part animation each time it is enabled.
class PopupWinAnim : public kerb::engine::Component {
  public:
    kerb::engine::Handle<kerb::engine::PartAnimation> _skeletonGraphic;

    void onEnable() override;
};

class WinUi : public kerb::engine::Component {
  public:
    // The congratulation screen.
    kerb::engine::Handle<Popup> background;
    // Holds the next-level button; hidden until the congratulation has played for a while.
    kerb::engine::Handle<kerb::engine::Object> buttonGroup;
    kerb::engine::Handle<Vandrel::Button> nextLevelBtn;
    kerb::engine::Handle<kerb::engine::PartAnimation> skeletonAnimation;
    kerb::engine::Handle<Popup> ratingPopup;
    // The filled stars of the rating request, from the first.
    std::vector<kerb::engine::Handle<kerb::engine::Object>> stars;
    // The race ticket on the congratulation.
    kerb::engine::Handle<kerb::engine::Object> ticket;
    // The coins the level paid, counted up on the congratulation.
    kerb::engine::Handle<kerb::engine::Text> coinsText;
    // The stars chosen in the rating request; 0 when it opens.
    std::int32_t starCount = 0;
    // The follow-up that replaces the congratulation when the rating request closes (set by OpenRate).
    std::function<void()> onCloseRate;

    [[nodiscard]] bool hasTicket() const { return hasTicket_; }
    void hasTicket(bool value) { hasTicket_ = value; }
    // Coins the level has paid since the screen was made.
    [[nodiscard]] std::int64_t levelCoins() const { return levelCoins_; }

    // After the displayed level was raised: the rating request at the table's levels, else the
    // congratulation.
    void OpenWinUI();
    // The rating request, followed by the congratulation.
    void OpenRatingPopup();
    // The rating request, followed by `followUp` (the rescue event's).
    void OpenRate(std::function<void()> followUp);
    // A star button: `index` stars chosen (1 to 5).
    void StarDetect(std::int32_t index);
    void CloseRatingPopup();
    void OpenCongratulation();
    void NextLevel();
    // Presses the next-level button by code.
    void NextSimulator();

    // Registers itself with the play screen's registry.
    void awake() override;
    // Binds the buttons.
    void start() override;
    void onEnable() override;
    void onDisable() override;
    // Counts the coins each change adds.
    void OnCoinAmountChange(const std::any& data);

  private:
    void openRating();
    void countCoins();

    bool hasTicket_ = false;
    std::int64_t levelCoins_ = 0;
    std::int64_t lastCoins_ = 0;
    kerb::engine::TweenRef buttonDelay_;
    kerb::engine::TweenRef coinCount_;
};

} // namespace Game::Gameplay::Scripts::Ui
