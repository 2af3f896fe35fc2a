// The puzzle's calls upward, to the layers that sit above it: the screens, the offers, the live events, the
// analytics, the advertisements and the leaderboard (`LevelFlow`); what the player owns (`Perks`); and the
// remote values (`RemoteValues`, read against the default table `RemoteDefaults` until the remote service
// is plugged in). The app installs the real forms on the world; until then each call logs at debug level
// and does nothing, each question answers "no", and each remote value is its default.
//
// Calls are synchronous and made in the order the rules need, so an implementation must not reorder or
// defer what it is told.
#pragma once

#include "engine/core/world.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Gameplay::Scripts {

class Gameplay;
class ParkingSpace;

// The seven clips of the sound library.
enum class SoundClip { Car_run, Car_hit, Car_full, Enter_car, Level_complete, Popup_apear, Background_music };

// The offers that a won level lets decide whether to activate.
enum class OfferCheck {
    PopupParkingLotPack,
    PopupParkingLotUltimatePack,
    PopupParkingLotPack2,
    PopupMakeItRain,
    PopupHalloweenDeal,
    PopupFree1Hour,
    PopupVipForLife
};

// How a revive was paid; its member name is what the analytics send.
enum class AeReviveType : std::int32_t { Coins, Rv, Free };

[[nodiscard]] std::string_view memberName(SoundClip clip);
[[nodiscard]] std::string_view memberName(OfferCheck offer);
[[nodiscard]] std::string_view memberName(AeReviveType type);

// An upward interface as the world holds it: the form the app installed, else the interface's own default.
template <class T> class Installed {
  public:
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;
    virtual ~Installed() = default;

    [[nodiscard]] static T& Of(kerb::engine::World& world) {
        auto& slot = world.statics<Slot>().value;
        if (!slot) slot = std::make_unique<T>();
        return *slot;
    }
    static void Install(kerb::engine::World& world, std::unique_ptr<T> value) {
        world.statics<Slot>().value = std::move(value);
    }

  protected:
    Installed() = default;

  private:
    struct Slot {
        std::unique_ptr<T> value;
    };
};

class LevelFlow : public Installed<LevelFlow> {
  public:
    // --- screens ----------------------------------------------------------------------------------------
    // The win screen's race ticket flag, set before the screen opens.
    virtual void SetWinTicket(bool hasTicket);
    virtual void OpenWinUI();
    virtual void OpenReviveUI();
    virtual void OpenLoseUI();
    // A toast: `seconds` is the fade-out's length.
    virtual void ShowMessage(std::string_view text, float seconds);
    // The tap on a locked space opens its unlock pop-up.
    virtual void OpenParkingPopup(ParkingSpace& space);
    // The guided car started to drive: the first-level tutorial moves on.
    virtual void TutorialGetHandPosition();
    // A clip of the sound library at a world position, on the track and at the volume its table gives;
    // `volume` scales that volume.
    virtual void PlaySound(SoundClip clip, glm::vec3 position, float volume = 1.0F);

    // --- offers and live events ---------------------------------------------------------------------------
    virtual void CheckActivePopup(OfferCheck offer);
    // Whether this win earns a race ticket; asked before the race advances.
    [[nodiscard]] virtual bool RaceCheckIfGetTicket();
    virtual void RaceOnLevelPassed();
    // Whether the race has just been completed (its result is due).
    [[nodiscard]] virtual bool RaceLiveOpsCompleted();
    // A rescue event is started, neither out of time nor finished, and initialised: it takes the win.
    [[nodiscard]] virtual bool RescueTakesWin();
    virtual void RescueOnLevelPassed();

    // --- analytics
    // ------------------------------------------------------------------------------------------ The level's
    // figures are read from `gameplay` at the moment of the call.
    virtual void ResetDataAnalytic(Gameplay& gameplay);
    virtual void SendEventLevelStart(Gameplay& gameplay);
    virtual void SendEventLevelCompleted(Gameplay& gameplay);
    virtual void SendEventLevelFailed(Gameplay& gameplay);
    virtual void SendEventLevelRevive(Gameplay& gameplay, AeReviveType reviveType);
    // A numeric profile attribute.
    virtual void UpdateCustomAttributes(std::string_view key, double value);

    // --- advertisements and the leaderboard ---------------------------------------------------------------
    virtual void ShowInterstitial(std::string_view placement);
    // Submits to the highest-level leaderboard; `done` hears success, or the error's name, on a later frame.
    // Without a leaderboard nothing is submitted and `done` is never called.
    using SubmitDone = std::function<void(bool success, std::string_view error)>;
    virtual void SubmitScore(std::int64_t score, SubmitDone done);
};

// What the player owns or has running, as the shop and the offers know it.
class Perks : public Installed<Perks> {
  public:
    // The in-level coin booster's factor; 0 while it does not run.
    [[nodiscard]] virtual float CoinBooster() const;
    // The coin-reduce offer runs: boosters and the revive cost 30 % less.
    [[nodiscard]] virtual bool IsCoinReduce() const;
    [[nodiscard]] virtual bool IsBoatIsBetterPurchased() const;
    // The one-hour pass is bought and still running.
    [[nodiscard]] virtual bool IsFree1HourActive() const;
    // The pass's seconds left, on server time; asked only while it runs.
    [[nodiscard]] virtual std::int64_t Free1HourTimeRemaining() const { return 0; }
    [[nodiscard]] virtual bool IsVipForLifePurchased() const;
};

// The remote values the puzzle consults, by key, with the value each has until the remote service is
// plugged in: the same defaults as the settings' "remoteConfigDefault.KEY" entries, which the remote
// configuration installs. A switch is on only when its integer value is exactly 1.
struct RemoteDefaults {
    struct Entry {
        std::string_view key;
        std::string_view value;
    };
    static constexpr std::string_view errorLevels = "errorLevels";
    static constexpr std::string_view EnableDynamicLevel = "EnableDynamicLevel";
    static constexpr std::string_view EnableSavePlayingLevel = "EnableSavePlayingLevel";
    static constexpr std::string_view TestRemoveLoseGame = "TestRemoveLoseGame";
    static constexpr std::string_view EnableTestTool = "EnableTestTool";

    static constexpr std::array<Entry, 14> table = {{
        {"interstitialTimer", "120"},
        {"interstitialStartTimer", "120"},
        {"latestVersion", ""},
        {"coinReduceCountdown", "86400"},
        {"bannerAspect", "0.6"},
        {"showBanner", "1"},
        {errorLevels, ""},
        {"EnableRescueLiveOps", "0"},
        {EnableTestTool, "0"},
        {"EnableHalloween", "0"},
        {"EnableFree1HourPack", "1"},
        {EnableDynamicLevel, "1"},
        {EnableSavePlayingLevel, "1"},
        {TestRemoveLoseGame, "0"},
    }};

    // The default of a key; none for a key that is not in the table.
    [[nodiscard]] static std::optional<std::string_view> find(std::string_view key);
};

class RemoteValues : public Installed<RemoteValues> {
  public:
    // The one fetch has ended, whatever its outcome. The defaults need no fetch.
    [[nodiscard]] virtual bool IsFetched() const;
    // The value as text; empty for an unknown key.
    [[nodiscard]] virtual std::string GetStringValue(std::string_view key) const;
    // The value read as a 64-bit integer and cut to its low 32 bits; 0 when it is not an integer.
    [[nodiscard]] virtual std::int32_t GetIntValue(std::string_view key) const;
    [[nodiscard]] virtual double GetDoubleValue(std::string_view key) const;
    [[nodiscard]] bool IsOn(std::string_view key) const { return GetIntValue(key) == 1; }
};

} // namespace Game::Gameplay::Scripts
