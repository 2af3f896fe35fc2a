// The scene side of the timed-offer pattern (game/shop/timed_offer.hpp), the same for every offer: the
// offer's pop-up, its open button with the countdown, its purchase button, and the wiring of the open
// buttons to the global event bus. Each names its offer by class name in its layout
// ({"type": "OfferPopup", "offer": "PopupStarterPack", ...}), and finds it in the run's `IPopupPackManager`;
// a name that is not registered is an error naming the layout's file.
//
// - `OfferPopup`, on the pop-up layout's root, which stays active: when it is enabled (each load of the
//   play scene) it runs the offer's automatic opening; it holds the card (`box`, a `Ui::Popup`, so opening
//   and closing follow the pop-up convention: Pause, time stopped, cover; it grows in from nothing over
//   0.3 s of real time, overshooting a little), binds the card's "close" button to `CloseBox`, and runs the
//   offer's coin flight.
// - `OfferOpenButton`: shows the countdown while the offer has an activation moment and hides itself when
//   it has none or the window is over (then, for the starter pack, closing the coin shop if it is open);
//   a tap opens the pop-up; it follows the stored moment again when the app regains focus.
// - `OfferPurchaseButton`: an `IAPPark` whose grant continues with the offer's `HandleBuySuccess` (found by
//   the offer's name on completion, so it is made even when the button went meanwhile), which then closes
//   the pop-up after the offer's delay, and whose coin flight starts at the pop-up.
// - `PopupButtonManager`: while enabled, subscribes every open button's show and hide handlers to its
//   offer's enable and disable events, and lays the visible buttons out in one line.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/routine/routine.hpp"
#include "framework/button_line.hpp"
#include "framework/node.hpp"
#include "game/shop/iap_park.hpp"
#include "game/shop/timed_offer.hpp"

#include <any>
#include <string>

namespace kerb::engine {
class Text;
}
namespace Game::Gameplay::Scripts::Ui {
class Popup;
}

namespace Fennick2D::Scripts {

class OfferPopup : public Vandrel::Node {
  public:
    static constexpr std::string_view ClassName = "OfferPopup";

    TimedOffer* offer = nullptr;
    // The card that pops in and out.
    kerb::engine::Handle<Game::Gameplay::Scripts::Ui::Popup> box;

    [[nodiscard]] bool IsShown() const;
    // Only in phase Play.
    bool OpenBox();
    // Only while the card shows.
    void CloseBox();
    // Waits frame by frame for phase Play, opens the card and announces the offer's enable event.
    kerb::engine::Routine WaitToGamePlay();
    // `count` pooled "CoinIcon" objects fly from the card to the in-level coin counter; after the last and
    // a final wait, `CoinAmountChanged` is announced.
    kerb::engine::Routine PlayAnimCoinProcess(int count);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;
};

class OfferOpenButton : public Vandrel::Node {
  public:
    static constexpr std::string_view ClassName = "OfferOpenButton";
    static constexpr std::string_view DayString = "d";
    static constexpr std::string_view HourString = "h";
    static constexpr std::string_view MinuteString = "m";

    TimedOffer* offer = nullptr;
    // The button's visible part, which scales in when the offer shows.
    kerb::engine::Handle<kerb::engine::Object> box;
    kerb::engine::Handle<kerb::engine::Text> timeTxt;
    // Seconds left in the window.
    std::int64_t distance = 0;
    bool isStarted = false;
    // Unscaled seconds gathered toward the next one-second tick.
    float timeCountdown = 0;
    std::int32_t timeDuration = 0;

    void InitTime();
    void UpdateTimeText();
    // Closes the pop-up, stops the countdown and hides the button (scaling `box` away with the effect).
    void HiddenBtn(bool hasEffect);
    // The same, leaving the pop-up open.
    void HiddenBtnInStore(bool hasEffect);
    void HandleClick();
    // The enable and disable events' handlers; the data is ignored.
    void EnablePopup(const std::any& data);
    void DisablePopup(const std::any& data);

    void start() override;
    void update() override;
    void onApplicationFocus(bool focused) override;

  private:
    void Hide(bool hasEffect);
};

class OfferPurchaseButton : public IAPPark {
  public:
    static constexpr std::string_view ClassName = "OfferPurchaseButton";

    TimedOffer* offer = nullptr;

    void CheckPackConfig() override;
    void BuyPark() override;
    [[nodiscard]] Grant ProductGrant() const override;
    void HandleBuySuccess() override;
    kerb::engine::Routine PlayEffectGetCoin(int count) override;
};

class PopupButtonManager : public kerb::engine::Component {
  public:
    static constexpr std::string_view ClassName = "PopupButtonManager";
    // Canvas pixels from the line's start to the first visible open button, and between two of them.
    float top = 0;
    float spacing = 16;
    Vandrel::LineDirection direction = Vandrel::LineDirection::Down;

    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

  private:
    std::vector<kerb::engine::Handle<OfferOpenButton>> buttons_;
};

} // namespace Fennick2D::Scripts
