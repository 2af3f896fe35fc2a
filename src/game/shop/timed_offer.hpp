// The timed offers' one pattern. A timed offer is a pack that activates under a rule of its own, opens once
// by itself as a pop-up when play next resumes, shows an open button with a countdown on the play screen
// while its window runs, and ends when its window runs out or when it is bought. Everything but the rule and
// the grant is written here, once:
//
// - `OfferRecord`: the two stored values of an offer in the typed save store, its state (0 never activated,
//   1 activated and not yet shown, 2 shown once by itself; an offer may use further values) and its
//   activation moment (UTC text, "MM/dd/yyyy HH:mm:ss"), with the elapsed and remaining seconds.
// - `TimedOffer`: one offer as a rule object, not a component, so it answers from the stores alone in any
//   scene, in a test or for the perks. It holds the offer's constants (`OfferSettings`) and its virtual
//   steps: `CheckActivePopup` (the rule, pure), `IsBlocked` (what stops availability and the automatic
//   opening: advertisements removed, already bought), `IsAvailable`, `CheckNeedAutoOpenPopup` with
//   `ShownState`, `CanBuy` and `HandleBuySuccess` (the product's own grant after the base grant of
//   `IAPPark`). `OpenBox`, `CloseBox` and the coin flight reach the offer's pop-up in the scene
//   (game/shop/offer_popup.hpp), which attaches itself when it is created.
// - `IPopupPackManager`: the run's offers, in registration order (`AddOffers` in offer_list.cpp lists
//   them); it counts the available ones, which caps new activations, and dispatches a won level's
//   `OfferCheck` to the offer that answers it.
//
// A named offer is then a class derived from `TimedOffer` that passes its settings (keys, window, events,
// log lines, close delay) to the constructor and overrides only `CheckActivePopup`, its `IsBlocked` and
// `HandleBuySuccess`, plus `ShownState` or `CheckNeedAutoOpenPopup` when its showing differs. Its pop-up,
// open button and purchase button are layouts that name the offer ("offer": "PopupStarterPack"). See
// starter_pack.hpp for the first of them.
#pragma once

#include "data/event_type.hpp"
#include "data/save_key.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine.hpp"
#include "game/puzzle/level_flow.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Fennick2D::Scripts {

class OfferPopup;

using Game::Gameplay::Scripts::OfferCheck;
using Game::Gameplay::Scripts::SaveKey;
using kerb::data::EventType;

// The current UTC date and time as the offers store it ("12/20/2026 05:07:57").
[[nodiscard]] std::string UtcNowText(kerb::engine::World& world);

// The open buttons' countdown label for `distance` seconds left: days and hours from a day on, hours and
// minutes from an hour on, else minutes and two-digit seconds, each number in "<size=45>" markup.
[[nodiscard]] std::string CountdownText(std::int64_t distance);

// One frame of a countdown of whole seconds on unscaled time, as the open buttons and the perk icons run it.
enum class CountdownStep {
    Ended,   // `distance` is 0 or less; nothing was gathered
    Ticked,  // a gathered second came off `distance` (the excess dropped): redraw the label
    Waiting, // the frame was gathered toward the next second
};
// At 0 or less: Ended. Otherwise a second comes off once `gathered` reached 1, then the frame's
// `unscaledDelta` is gathered.
CountdownStep StepCountdown(std::int64_t& distance, float& gathered, float unscaledDelta);

// The two stored values of one offer.
class OfferRecord {
  public:
    OfferRecord(kerb::engine::World& world, SaveKey state, SaveKey time)
        : world_(&world), state_(state), time_(time) {}

    [[nodiscard]] std::int32_t State() const;
    void SetState(std::int32_t state);
    [[nodiscard]] std::string Time() const;
    [[nodiscard]] bool HasTime() const { return !Time().empty(); }
    // Empties the activation moment: the offer is over.
    void ClearTime();
    // Writes `state` and the UTC now as the activation moment.
    void Activate(std::int32_t state = 1);
    // UTC now minus the activation moment, truncated to whole seconds (negative when the clock went back).
    // None when there is no moment or it does not parse; the latter is logged with `owner`.
    [[nodiscard]] std::optional<std::int64_t> Elapsed(std::string_view owner) const;
    // The window runs: `window` minus the elapsed seconds is at least 1.
    [[nodiscard]] bool InWindow(std::int32_t window, std::string_view owner) const;

    [[nodiscard]] SaveKey StateKey() const { return state_; }
    [[nodiscard]] SaveKey TimeKey() const { return time_; }

  private:
    kerb::engine::World* world_;
    SaveKey state_;
    SaveKey time_;
};

// Whether an offer's window runs and it may still be bought.
class IPopupPack {
  public:
    IPopupPack() = default;
    IPopupPack(const IPopupPack&) = delete;
    IPopupPack& operator=(const IPopupPack&) = delete;
    virtual ~IPopupPack() = default;
    [[nodiscard]] virtual bool IsAvailable() = 0;
};

// The constants of one offer.
struct OfferSettings {
    // The offer's class name: its layouts name it, its window in the product table is found by it, and
    // the available-offer count logs it.
    std::string_view name;
    SaveKey stateKey;
    SaveKey timeKey;
    // The window in seconds when the product table gives none.
    std::int32_t timeDuration = 86400;
    EventType enableEvent;
    EventType disableEvent;
    // The won level's check this offer answers; none for an offer woken otherwise.
    std::optional<OfferCheck> check;
    // Log lines of the automatic opening (empty: none).
    std::string_view waitLog;
    std::string_view openLog;
    // When the open button's countdown ends, it also closes the coin shop if that is open.
    bool endClosesShop = false;
    // The disable event hides the open button and closes the pop-up too; false: the pop-up stays until its
    // close after the grant, so the coin flight plays out.
    bool disableClosesPopup = true;
    // Real seconds from a completed purchase to the pop-up's closing.
    double closeAfterGrantSeconds = 2;
};

class TimedOffer : public IPopupPack {
  public:
    TimedOffer(kerb::engine::World& world, OfferSettings settings);

    [[nodiscard]] const OfferSettings& Settings() const { return settings_; }
    [[nodiscard]] std::string_view Name() const { return settings_.name; }
    [[nodiscard]] OfferRecord& Record() { return record_; }
    [[nodiscard]] const OfferRecord& Record() const { return record_; }
    // The window in seconds (the product table's, else the settings').
    [[nodiscard]] std::int32_t TimeDuration() const { return window_; }
    [[nodiscard]] kerb::engine::World& World() const { return *world_; }

    // --- the offer's own rule ---------------------------------------------------------------------------
    // The activation rule: decides and, when it holds, calls `Activate`.
    virtual void CheckActivePopup() = 0;
    // What ends availability and the automatic opening whatever the stored state says.
    [[nodiscard]] virtual bool IsBlocked() const { return false; }
    // The product's own grant, after the base grant of the purchase button, made once per completed purchase
    // even when the button or the pop-up went while the store was asking; the pop-up, if it is still there,
    // then closes after `closeAfterGrantSeconds`. Empty here.
    virtual void HandleBuySuccess() {}
    // A condition in front of a purchase request (the purchase button asks it on a click).
    [[nodiscard]] virtual bool CanBuy() { return true; }
    // The product table entry that the purchase button sells, by name; empty: the one its layout names.
    // Asked before the button fills its labels (an offer with two prices picks one here).
    [[nodiscard]] virtual std::string_view PackConfig() const { return {}; }

    // --- the pattern -----------------------------------------------------------------------------------
    // Not blocked, an activation moment, and the window still runs.
    [[nodiscard]] bool IsAvailable() override;
    // Each time the offer's pop-up is enabled (each load of the play scene): when not blocked, with an
    // activation moment and a state that `ShownState` moves on, it stores the new state and opens the
    // pop-up once the phase is Play, announcing the enable event. The window is not tested.
    virtual void CheckNeedAutoOpenPopup();
    // The state after the automatic opening; none: the pop-up does not open by itself. 1 gives 2 here.
    [[nodiscard]] virtual std::optional<std::int32_t> ShownState(std::int32_t state) const;
    // Stores `state` and the UTC now (the new window starts).
    void Activate(std::int32_t state = 1);
    // Ends the offer by a purchase: the activation moment emptied and the disable event announced.
    void EndByPurchase();

    // The pop-up in the scene, when one is built. Opening happens only in phase Play.
    [[nodiscard]] OfferPopup* Popup() const { return popup_.get(); }
    bool OpenBox();
    void CloseBox();
    // Opens the pop-up once the phase is Play (the wait runs on the pop-up), then the enable event.
    void WaitToGamePlay();
    // The coin flight of `count` icons from the pop-up to the in-level coin counter; nothing without it.
    void PlayAnimCoin(int count);
    // Closes the pop-up after `closeAfterGrantSeconds` of real time.
    void CloseAfterGrant();

  private:
    friend class OfferPopup;
    kerb::engine::World* world_;
    OfferSettings settings_;
    OfferRecord record_;
    std::int32_t window_;
    kerb::engine::Handle<OfferPopup> popup_;
};

// The run's offers.
class IPopupPackManager {
  public:
    static constexpr std::string_view ClassName = "IPopupPackManager";

    [[nodiscard]] static IPopupPackManager& Of(kerb::engine::World& world);

    // Adds an offer; the manager owns it for the run. Returns it.
    template <class T> T& Add(std::unique_ptr<T> offer) {
        T& added = *offer;
        popupPacks.push_back(std::move(offer));
        return added;
    }
    // The offer of that class, or of that name; nothing when it is not registered.
    template <class T> [[nodiscard]] T* Get() const {
        for (const auto& offer : popupPacks)
            if (auto* t = dynamic_cast<T*>(offer.get())) return t;
        return nullptr;
    }
    [[nodiscard]] TimedOffer* Find(std::string_view name) const;
    [[nodiscard]] TimedOffer* Find(OfferCheck check) const;

    // How many offers are available now; the first count logs each offer's name and availability.
    [[nodiscard]] int GetAvailablePackCount();

    std::vector<std::unique_ptr<TimedOffer>> popupPacks;

  private:
    bool logged_ = false;
};

// Registers the game's offers with the world's manager, once per run (offer_list.cpp).
void AddOffers(kerb::engine::World& world);

} // namespace Fennick2D::Scripts
