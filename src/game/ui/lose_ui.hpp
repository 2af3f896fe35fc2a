// The revive offer and the failed screen. When the car park is full and nobody can board while a locked
// space remains, the PreLose phase opens the revive pop-up two seconds after its toast: one more open
// space and a sorted guest queue, paid as a booster is paid: with coins at the revive's price in the
// boosters' table, with a rewarded advertisement ("continue_play_when_lose", whose reward is booked as a
// booster's is, under "ReviveAds"), or for nothing while the one-hour pass runs. Declining
// it shrinks the pop-up and loses the level; the Lose phase opens the failed screen, whose replay button
// asks for the "replay_after_lose" interstitial (unless the pass runs) and loads the level again.
//
// Both are pop-ups of the one convention, shown without a change of phase (they belong to PreLose and
// Lose). Once either has begun to close it takes no more taps, so a declined revive cannot still be paid
// for. Too few coins shows "Not enough coin" for 1.5 s. From asking for the advertisement until it ends, the
// pop-up's buttons do nothing, so a late reward never meets a closed pop-up or a lost level.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"
#include "game/puzzle/level_flow.hpp"

#include <any>
#include <optional>
#include <string>

namespace kerb::engine {
class Image;
class Text;
} // namespace kerb::engine
namespace Vandrel {
class Button;
}

namespace Game::Gameplay::Scripts::Ui {

class Popup;
class ContinuePopupFunction;
class CoinReduceDisplay;

class LoseUi : public kerb::engine::Component {
  public:
    // The revive pop-up.
    kerb::engine::Handle<ContinuePopupFunction> continuePopup;
    // The failed pop-up; its first child holds the normal mode's content.
    kerb::engine::Handle<Popup> failedPopup;
    // What the revive pop-up shows when it opens.
    std::string description1;
    std::optional<kerb::engine::Sprite> spriteContinue1;
    kerb::engine::Handle<kerb::engine::Image> iconContinue;
    kerb::engine::Handle<kerb::engine::Text> descriptionText;
    kerb::engine::Handle<Vandrel::Button> closeContinueBtn;
    kerb::engine::Handle<Vandrel::Button> watchContinueBtn;
    kerb::engine::Handle<Vandrel::Button> buyContinueBtn;
    kerb::engine::Handle<Vandrel::Button> freeContinueBtn;
    kerb::engine::Handle<Vandrel::Button> replayLevelBtn;

    // 2 s after the phase became PreLose.
    void OpenReviveUI();
    // When the phase becomes Lose in the normal mode, and when the rescue event loses a level.
    void OpenLoseUI();
    // The revive itself: one more open space, the queue sorted, back to Play.
    void ContinuePlay(AeReviveType type);
    void BuyToContinuePlay();
    void WatchAdsToContinuePlay();
    void FreeToContinuePlay();
    // Declining: the pop-up shrinks, then the level is lost.
    void CloseContinuePopup();
    // The failed pop-up's replay.
    void Replay();
    // Refreshes the revive's price label: the reduced look while the coin-reduce offer runs.
    void UpdateCoin(const std::any& data);

    // Registers itself with the play screen's registry.
    void awake() override;
    // Binds the buttons and refreshes the price label.
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    // The revive's price label, on the coin button.
    [[nodiscard]] CoinReduceDisplay* priceLabel() const;
};

} // namespace Game::Gameplay::Scripts::Ui
