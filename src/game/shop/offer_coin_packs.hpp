// The in-level coin offers: two free, timed perks that run during play, each announced by a pop-up and
// shown by an icon with a countdown on the play screen. Under the coin booster every departing car pays
// double; under the coin reduce boosters and the revive cost 30 % less. `PopupPackManager` decides when a
// perk starts, keeps the running perks in an encrypted record in the typed save store ("PopupPackEvent",
// under the profile's pass phrase), rebuilds their pop-ups and icons at every load of the play scene and
// holds the two values the rest of the game reads (through `Perks`): the booster factor and the reduce flag.
//
// The coin reduce starts the first time its check is asked for (a level start at displayed level 10, 15,
// 20..., a large coin pack, the starter pack or make-it-rain bought), and again when asked at least the
// remote `coinReduceCountdown` seconds after the latest start. The start waits for the phase Play; one
// start is pending at a time, and a start cut off by leaving the scene before Play does not block later
// ones. The coin booster starts only on an event that nothing announces: it is dormant.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/prefab.hpp"
#include "engine/routine/routine.hpp"
#include "framework/singleton_component.hpp"

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Fennick2D::Scripts {

enum class PopupPackKey : std::int32_t { None, PopupCoinBooster, PopupCoinReduce };
enum class PopupPackStatus : std::int32_t { Active, Done };

[[nodiscard]] std::string_view memberName(PopupPackKey key);
[[nodiscard]] std::optional<PopupPackKey> PopupPackKeyFromName(std::string_view name);

// One perk of the table: its length and the templates of its pop-up and icon.
struct PopupPackItem {
    PopupPackKey key = PopupPackKey::None;
    std::int32_t totalTime = 0;
    kerb::engine::Prefab uiPrefab;
    kerb::engine::Prefab iconPrefab;
    bool ignoreTime = false; // nothing reads it

    [[nodiscard]] PopupPackKey Key() const { return key; }
    [[nodiscard]] std::int32_t TotalTime() const { return totalTime; }
};

// One running perk: its start (UTC, "MM/dd/yyyy HH:mm:ss") and status.
struct PopupPackSaveDataItem {
    std::string ActiveTime;
    PopupPackStatus PopupStatus = PopupPackStatus::Active;

    explicit PopupPackSaveDataItem(std::string activeTime = {}) : ActiveTime(std::move(activeTime)) {}
    void ChangeStatus(PopupPackStatus status) { PopupStatus = status; }
};

// The running perks, at most one entry each.
struct PopupPackSaveData {
    std::map<PopupPackKey, PopupPackSaveDataItem> ListPopupPack;

    // The stored text: the map as indented JSON ({"PopupCoinReduce": {"ActiveTime": ..., "PopupStatus": 0}}),
    // encrypted under `passPhrase`.
    [[nodiscard]] std::string GetJsonString(std::string_view passPhrase) const;
    // The map of a stored text; throws when it cannot be decrypted or read.
    [[nodiscard]] static std::map<PopupPackKey, PopupPackSaveDataItem> GetDictFromString(std::string_view text,
                                                                                        std::string_view passPhrase);
};

class PopupPackManager final : public TovanCore::Base::SingletonComponent<PopupPackManager> {
  public:
    static constexpr std::string_view ClassName = "PopupPackManager";

    std::map<PopupPackKey, PopupPackItem> ListPopupPackConfig;
    PopupPackSaveData CurrentSaveData;
    float coinBooster = 0;

    [[nodiscard]] float CoinBooster() const { return coinBooster; }
    [[nodiscard]] bool isCoinBooster() const { return coinBooster != 0; }
    [[nodiscard]] bool IsCoinReduce() const { return isCoinReduce_; }
    // A change announces `CoinReduceEvent`.
    void IsCoinReduce(bool value);

    void ActivateCoinBooster() { coinBooster = 1; }
    void DeactivateCoinBooster() { coinBooster = 0; }
    // Starts a perk now: its entry, pop-up and icon, the record stored, the pop-up opened in Play.
    void InitNewEvent(PopupPackKey keyAdd);
    // Makes the perk's pop-up under this manager and its icon in the icons' container.
    void AddNewEvent(PopupPackKey key, const kerb::engine::Prefab& uiPrefab, const kerb::engine::Prefab& iconPrefab);
    // The perk ended: its value cleared, its entry removed and the record stored.
    void RemoveEventExpired(PopupPackKey keyRemove);
    void SaveData();
    void LoadSaveData();
    void LoadConfig();
    // At the scene's start: expired entries (and unreadable ones) dropped, the others' values, pop-ups and
    // icons rebuilt; no pop-up opens.
    void InitPackEvent();
    kerb::engine::Routine DelayShowCoinReduce();

    // The bus handlers.
    void CheckShowCoinReduceEvent(const std::any& data);
    void CheckShowCoinBoosterEvent(const std::any& data);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

  private:
    bool isCoinReduce_ = false;
};

// Seconds from a stored UTC moment to now, truncated; none when the text does not parse (logged).
[[nodiscard]] std::optional<std::int64_t> SecondsSince(kerb::engine::World& world, std::string_view moment);

} // namespace Fennick2D::Scripts
