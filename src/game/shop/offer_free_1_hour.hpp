// The one-hour pass: for 3600 s of server time after its purchase, boosters and revives are free,
// interstitials are skipped and the banner stays away. Its offer runs for 600 s (device clock, as every
// offer window) and comes back: a won level in the Normal mode starts a new offer while the remote switch
// `EnableFree1HourPack` is 1, the next displayed level is 8 or more, server time is known, the pass is not
// running and more than 28800 s of server time have passed since the previous offer; each new offer first
// forgets the previous one and a finished pass. It can be bought only while server time is known.
//
// Besides its two offer keys the pass keeps a record of its own in the preferences, "free_1_hour": whether
// it was bought, when, and when the offer was last made, in server-time seconds, as JSON encrypted under
// the pass phrase of the setting `free1HourPassPhrase`. An unreadable record is a new one.
#pragma once

#include "engine/core/life.hpp"
#include "game/shop/offer_popup.hpp"
#include "game/shop/timed_offer.hpp"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace Fennick2D::Scripts {

class PopupFree1Hour final : public TimedOffer {
  public:
    static constexpr std::string_view ClassName = "PopupFree1Hour";
    static constexpr std::string_view saveKey = "free_1_hour";
    static constexpr std::string_view PassPhraseSetting = "free1HourPassPhrase";

    // The pass's record (its fields as stored).
    struct PassRecord {
        bool IsPurchased = false;
        std::int64_t PurchaseTime = 0;
        std::int64_t ShowTime = 0;
    };

    explicit PopupFree1Hour(kerb::engine::World& world);

    // Server-time seconds now; none while server time is not known.
    [[nodiscard]] std::optional<std::int64_t> ServerNow() const;

    // The pass is bought and at most 3600 s of server time have passed since.
    [[nodiscard]] bool IsPurchaseAndActivated();
    // Seconds of the pass left; 0 when not bought or without server time; negative once over.
    [[nodiscard]] std::int64_t GetTimeRemaining();
    // Records a purchase at server now, tells the listeners and hides the banner.
    void PurchaseSuccess();
    // Reads the record (an unreadable one gives a new record, logged).
    void LoadData() const;
    void SaveData();
    // A new record, saved; the offer keys deleted.
    void CleanData();
    // Server time is known and more than 28800 s of it have passed since the last offer.
    [[nodiscard]] bool CanCreateNewPack();
    // The record, read on first need.
    [[nodiscard]] const PassRecord& Data() const;

    void CheckActivePopup() override;
    [[nodiscard]] bool IsBlocked() const override;
    // Only with server time known, and not once bought.
    void CheckNeedAutoOpenPopup() override;
    // Without server time: no request, a new server-time request and the toast "Some thing went wrong!".
    [[nodiscard]] bool CanBuy() override;
    void HandleBuySuccess() override;

    // `handler` hears each purchase while `owner` lives.
    void ListenPurchased(kerb::engine::Watch owner, std::function<void()> handler);

  private:
    mutable std::optional<PassRecord> saveData_;
    std::vector<std::pair<kerb::engine::Watch, std::function<void()>>> listeners_;
};

// The pass's open button: it counts down only while server time is known. Without it at scene start it
// hides and waits for the server time's arrival to re-time itself (staying hidden until shown again).
class BtnOpenPopupFree1Hour final : public OfferOpenButton {
  public:
    static constexpr std::string_view ClassName = "BtnOpenPopupFree1Hour";

    void OnTimeRequested();
    void start() override;
    void update() override;
};

} // namespace Fennick2D::Scripts
