/*
 * Leads a won level through the optional rating request and the congratulation to the next level.
 * OpenWinUI picks the first screen by the displayed level; closing the request runs a stored
 * follow-up or, without one, schedules the congratulation. Coin gains are summed from the moment
 * the component is enabled, so the total is there when the count-up starts. Delays and count-up
 * run on real time, because game time is stopped when the next-level button appears and set going
 * again just before the next level loads.
 */
#include "game/ui/win_ui.hpp"

#include "data/event_manager.hpp"
#include "data/profile.hpp"
#include "engine/anim/part_animation.hpp"
#include "engine/core/world.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/text.hpp"
#include "framework/button.hpp"
#include "game/puzzle/game_events.hpp"
#include "game/puzzle/gameplay_scene.hpp"
#include "game/puzzle/level_flow.hpp"
#include "game/ui/canvas_manager.hpp"
#include "game/ui/gameplay_ui.hpp"
#include "game/ui/popup.hpp"
#include "game/ui/win_tuning.hpp"
#include "platform/local_stores.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <string>
#include <utility>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::data::EventHandler;
using kerb::data::EventManager;
using kerb::data::EventType;
using kerb::data::Profile;

constexpr std::string_view Appear = "appear";
constexpr std::string_view Idle = "idle";
constexpr std::int32_t StarButtons = 5;

// Clearing the tracks first makes a reopened screen begin again with "appear" instead of going on
// from its old pose in "idle".
void playAppearThenIdle(kerb::engine::PartAnimation& animation) {
    animation.ClearTracks();
    animation.SetAnimation(0, Appear, false);
    animation.AddAnimation(0, Idle, true, 0);
}

kerb::engine::TweenManager& tweensOf(kerb::engine::World& world) {
    return world.system<kerb::engine::TweenSystem>().manager();
}

} // namespace

void PopupWinAnim::onEnable() {
    if (kerb::engine::PartAnimation* animation = _skeletonGraphic.get()) playAppearThenIdle(*animation);
}

void WinUi::awake() {
    if (CanvasManager::HasInstance()) CanvasManager::Instance()->winUi = handle<WinUi>();
}

void WinUi::start() {
    // Bound straight, not through the congratulation: a press by code may come while the rating request
    // still shows, and `NextLevel` itself knows what the press leaves.
    if (nextLevelBtn) nextLevelBtn->pointerClick.listen(lifeWatch(), [this] { NextLevel(); });
    Popup* rating = ratingPopup.get();
    if (!rating) return;
    // The star buttons "star1" to "star5", each with its filled picture "Fill".
    stars.clear();
    // The number is captured by value, so each button reports its own: "star3" calls
    // StarDetect(3). Its filled picture sits one place lower in the list, at index 2.
    for (std::int32_t i = 1; i <= StarButtons; ++i) {
        const std::string name = fmt::format("star{}", i);
        rating->Bind(name, [this, i] { StarDetect(i); });
        stars.push_back(kerb::engine::findPartObject(rating->object(), name + "/Fill").handle());
    }
    rating->Bind("close", [this] { CloseRatingPopup(); });
    rating->Bind("confirm", [this] { CloseRatingPopup(); });
}

void WinUi::onEnable() {
    // The balance on enabling is the baseline, so coins the player already had are not counted.
    // The level's sum is not reset here and survives the screen being disabled and enabled again.
    lastCoins_ = Profile::CoinAmount();
    EventManager::Subscribe(EventType::CoinAmountChanged, EventHandler(*this, &WinUi::OnCoinAmountChange));
}

void WinUi::onDisable() {
    // The event manager may already be gone when the scene is torn down. The handler names the
    // same object and method as the one subscribed, which is how the two are matched.
    if (EventManager::HasInstance())
        EventManager::Unsubscribe(EventType::CoinAmountChanged,
                                  EventHandler(*this, &WinUi::OnCoinAmountChange));
}

void WinUi::OnCoinAmountChange(const std::any& /*data*/) {
    // Spending is announced too; only what the level pays counts.
    const std::int64_t now = Profile::CoinAmount();
    // The last balance also follows spending, so the next gain is measured from the lower amount.
    // From 100, the balances 150, 120 and 140 add 50, nothing and 20, which makes 70.
    if (now > lastCoins_) levelCoins_ += now - lastCoins_;
    lastCoins_ = now;
}

// Looks for the displayed level in the table's list. With the built-in 3, 10 and 20, reaching
// level 10 opens the rating request and reaching 11 goes straight to the congratulation.
void WinUi::OpenWinUI() {
    const std::vector<std::int32_t>& at = ResultsTuning::Of(world()).ratingAtLevels;
    if (std::ranges::find(at, Profile::LevelDisplay()) != at.end())
        OpenRatingPopup();
    else
        OpenCongratulation();
}

void WinUi::OpenRatingPopup() {
    // An empty follow-up is what tells CloseRatingPopup to go on to the congratulation, so one
    // left from an earlier OpenRate must not remain.
    onCloseRate = nullptr;
    openRating();
}

void WinUi::OpenRate(std::function<void()> followUp) {
    onCloseRate = std::move(followUp);
    openRating();
}

void WinUi::openRating() {
    Popup* rating = ratingPopup.get();
    if (!rating) return;
    // Starting from zero keeps a request closed without a choice below the built-in store
    // threshold, and the filled pictures are hidden to match.
    starCount = 0;
    for (const auto& star : stars)
        if (star) star->setActive(false);
    // Sound, cover and pop-in; the phase (Win) and the time scale stay as they are.
    rating->stopTime = false;
    rating->Show();
}

// Fills the pictures below the chosen number and empties the rest: 3 lights indexes 0 to 2, and a
// later press on 2 puts index 2 out again.
void WinUi::StarDetect(std::int32_t index) {
    starCount = index;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i]) stars[i]->setActive(static_cast<std::int32_t>(i) < starCount);
}

void WinUi::CloseRatingPopup() {
    Popup* rating = ratingPopup.get();
    // Both "close" and "confirm" lead here, so a press that finds the request no longer open must
    // not start a second follow-up.
    if (!rating || !rating->IsOpen()) return;
    rating->ShrinkThen(nullptr);
    if (onCloseRate) {
        // Emptied before the call, so the follow-up runs once and one stored during the call is
        // not wiped.
        const std::function<void()> followUp = std::exchange(onCloseRate, nullptr);
        followUp();
    } else {
        tweensOf(world())
            .delayedCall(
                static_cast<float>(ResultsTuning::Of(world()).ratingFollowUpSeconds),
                [this] { OpenCongratulation(); }, true)
            .setOwner(lifeWatch());
    }
    const ResultsTuning& tuning = ResultsTuning::Of(world());
    // With the built-in threshold of 4, four or five stars open the store page and three do not.
    // This happens on top of the follow-up, not in place of it.
    if (starCount >= tuning.storeMinStars) {
        // The link opener opens only web and store addresses; an empty one opens nothing.
        const std::string link = tuning.StoreLink(world());
        if (auto* device = kerb::platform::LocalStores::Of(world()).device; device && !link.empty())
            device->openLink(link);
    }
}

void WinUi::OpenCongratulation() {
    Popup* congratulation = background.get();
    if (!congratulation) return;
    congratulation->stopTime = false;
    // The button group is hidden before the screen shows and returns only with the delayed call
    // below, so the trophy and the coins play first.
    if (buttonGroup) buttonGroup->setActive(false);
    if (ticket) ticket->setActive(hasTicket_);
    if (coinsText) coinsText->text = "+0";
    congratulation->Show();
    if (kerb::engine::PartAnimation* animation = skeletonAnimation.get()) playAppearThenIdle(*animation);
    countCoins();
    // A delay left from an earlier opening would show the button and stop game time too soon.
    buttonDelay_.kill();
    buttonDelay_ = tweensOf(world())
                       .delayedCall(
                           static_cast<float>(ResultsTuning::Of(world()).buttonDelaySeconds),
                           [this] {
                               world().time().timeScale = 0;
                               if (buttonGroup) buttonGroup->setActive(true);
                           },
                           true)
                       .setOwner(lifeWatch());
}

void WinUi::countCoins() {
    if (!coinsText) return;
    // The total is fixed when the count starts; coins paid while it runs do not move its target.
    const std::int64_t to = levelCoins_;
    coinCount_.kill();
    // The tween runs a fraction from 0 to 1 and the text shows that share of the total, rounded:
    // for 50 coins, half-way gives 25. The completion writes the total itself, so the final figure
    // does not hang on the last step's rounding.
    coinCount_ =
        tweensOf(world())
            .fromTo<float>(
                [this, to](const float& t) {
                    if (coinsText)
                        coinsText->text =
                            "+" + FormatCoins(std::llround(static_cast<double>(to) * static_cast<double>(t)));
                },
                0.0F, 1.0F, static_cast<float>(ResultsTuning::Of(world()).coinCountSeconds))
            .setUnscaled(true)
            .setOwner(lifeWatch())
            .onComplete([this, to] {
                if (coinsText) coinsText->text = "+" + FormatCoins(to);
            });
}

// Works out which pop-up is being left, chooses what follows, and hands that to the pop-up to run
// as part of its closing. With neither pop-up open the press does nothing.
void WinUi::NextLevel() {
    Popup* congratulation = background.get();
    Popup* rating = ratingPopup.get();
    // The press leaves the open congratulation, or, pressed by code while the rating request still shows,
    // the request. Whichever it leaves takes no second press, so the next level loads once.
    Popup* leaving = congratulation && congratulation->IsOpen() ? congratulation
                     : rating && rating->IsOpen()               ? rating
                                                                : nullptr;
    if (!leaving) return;
    // Pressed by code before the button showed: game time must not stop afterwards.
    buttonDelay_.kill();
    std::function<void()> next = [this] {
        // Game time was stopped when the button appeared, so it is set going before the next scene
        // loads.
        world().time().timeScale = 1;
        if (!Perks::Of(world()).IsFree1HourActive()) LevelFlow::Of(world()).ShowInterstitial("next_level");
        world().loadScene(std::string(GameplaySceneName));
    };
    // The race pop-up takes over when the race has just been completed; it reloads the level itself.
    if (LevelFlow::Of(world()).RaceLiveOpsCompleted())
        next = [] {
            if (GameEvents::HasInstance()) GameEvents::Instance()->OnShowPopup(PopupType::LiveOpsRace);
        };
    // The request is dismissed directly instead of through CloseRatingPopup, so this way out runs
    // no follow-up, schedules no congratulation and opens no store page.
    if (leaving == congratulation)
        congratulation->CloseThen(std::move(next));
    else
        rating->DismissThen(std::move(next));
}

void WinUi::NextSimulator() {
    // Goes through the button's own click signal, so it takes the same path as a tap, including
    // any other listener on that button.
    if (nextLevelBtn) nextLevelBtn->pointerClick.invoke();
}

} // namespace Game::Gameplay::Scripts::Ui
