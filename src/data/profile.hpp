// The player's profile: coins, the level counters, a few flags and the advertisement counters, kept in
// "save.dat" in the data folder as the encrypted compact JSON of `UserData`.
//
// `Profile` is a persistent singleton component; its operations are static and reach the one instance. Any
// change marks the profile, and the profile's per-frame step writes it once, through the durable writer, so
// the file is replaced whole or not at all. A write that fails is tried again on the following frames until
// it succeeds, and the marked profile is written when the game quits. The pass phrase is the setting
// `PassPhraseSetting`. Before the start-up load (`Initialize`) the getters give fallback values and the
// setters do nothing.
#pragma once

#include "data/data_services.hpp"
#include "data/object_color.hpp"
#include "framework/date_time.hpp"
#include "framework/singleton_component.hpp"
#include "platform/json_io.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerb::data {

class Profile final : public TovanCore::Base::SingletonComponent<Profile> {
  public:
    static constexpr std::string_view ClassName = "Profile";
    static constexpr std::string_view SaveFile = "save.dat";
    static constexpr std::string_view PassPhraseSetting = "profilePassPhrase";

    using ObjectColor = Game::Gameplay::Scripts::ObjectColor;

    // The saved record. JSON keys are the field names, written in this order; reading ignores keys it does
    // not know and keeps the new-record value for a key that is missing or holds another type.
    struct UserData {
        std::int32_t nCoins = 0;
        std::int32_t maxLevel = 80;
        std::int32_t maxOldLevel = 70;
        std::int32_t level = 1;
        std::int32_t levelDisplay = 1;
        std::int32_t highestPassLevel = 1;
        std::int32_t playCount = 0;
        bool gameCompleted = false;
        std::string firstTime; // local time of the first start, "MM/dd/yyyy HH:mm:ss"
        bool latestVersion = true;
        bool tutorialCompleted = false;
        bool musicSetting = true;
        bool vibrationSetting = false;
        float totalPayment = 0;
        std::int32_t totalInterstitialVideo = 0;
        std::int32_t totalRewardVideo = 0;

        [[nodiscard]] platform::Json ToJson() const;
        // A key whose value has another type, or a number the field cannot hold, keeps the new record's
        // value and is named in `unreadable`, so that the caller can say so before the next write replaces
        // it.
        [[nodiscard]] static UserData FromJson(const platform::Json& object,
                                               std::vector<std::string>* unreadable = nullptr);
    };

    // --- saved values ----------------------------------------------------------------------------------
    // Coins: a value beyond the 32-bit range is held at its limit. Lowering the coins announces
    // CoinAmountChanged; callers that add coins announce the gain themselves.
    [[nodiscard]] static std::int32_t CoinAmount();
    static void CoinAmount(std::int64_t value);
    // Adds (or with a negative amount takes) coins, stopping at the 32-bit limits.
    static void AddCoins(std::int64_t amount);

    // Values below 1 are stored as 1.
    [[nodiscard]] static std::int32_t Level();
    static void Level(std::int32_t value);
    [[nodiscard]] static std::int32_t LevelDisplay();
    static void LevelDisplay(std::int32_t value);
    [[nodiscard]] static std::int32_t HighestPassLevel();
    static void HighestPassLevel(std::int32_t value);
    [[nodiscard]] static std::int32_t MaxLevel();
    static void MaxLevel(std::int32_t value);
    [[nodiscard]] static std::int32_t MaxOldLevel();
    static void MaxOldLevel(std::int32_t value);

    [[nodiscard]] static std::int32_t PlayCount();
    static void PlayCount(std::int32_t value);
    // Negative values are stored as 0.
    [[nodiscard]] static float TotalPayment();
    static void TotalPayment(float value);
    [[nodiscard]] static std::int32_t TotalInterstitialVideo();
    static void TotalInterstitialVideo(std::int32_t value);
    [[nodiscard]] static std::int32_t TotalRewardVideo();
    static void TotalRewardVideo(std::int32_t value);

    // Marked only when the value changes.
    [[nodiscard]] static bool GameCompleted();
    static void GameCompleted(bool value);
    [[nodiscard]] static bool LatestVersion();
    static void LatestVersion(bool value);
    [[nodiscard]] static bool TutorialCompleted();
    static void TutorialCompleted(bool value);
    // Never marked: the change reaches the file with the next marked change.
    [[nodiscard]] static bool MusicSetting();
    static void MusicSetting(bool value);
    [[nodiscard]] static bool VibrationSetting();
    static void VibrationSetting(bool value);

    // The first start, as local time; the current local time when the text is empty or unreadable.
    [[nodiscard]] static Vandrel::Scripts::DateTime FirstOpenTime();

    // --- kept in memory only ---------------------------------------------------------------------------
    [[nodiscard]] static bool Vip();
    static void Vip(bool value);
    [[nodiscard]] static bool FailLevel();
    static void FailLevel(bool value);
    [[nodiscard]] static bool IsPlayBackgroundMusic();
    static void IsPlayBackgroundMusic(bool value);
    // The last colour remap of a replayed level; the getter views the profile's own list.
    static void SetListShuffleColor(std::span<const ObjectColor> colors);
    [[nodiscard]] static std::span<const ObjectColor> GetListShuffleColor();

    // --- loading and saving ----------------------------------------------------------------------------
    static void RequestSave();
    // Writes a marked profile now and waits until it is on disk; true when it is. For a change that a
    // write of another file must not overtake (a prize paid before its claim is cleared), as the frame's
    // own write comes a frame later and the writer keeps no order between files.
    static bool SaveNow();
    // Loads "save.dat"; also the reload after a restore. A missing file gives a new profile; one that cannot
    // be read is kept as "save.dat.damaged" first, and the profile already in memory, if any, stays. Every
    // load is followed by a write on the next frame.
    static void Initialize();
    // The pass phrase of the profile and of the other saves that share it; none when the setting is absent.
    [[nodiscard]] static std::optional<std::string> Passphase();
    // The JSON text inside an encrypted profile text; none when it cannot be decrypted.
    [[nodiscard]] static std::optional<std::string> GetUserJsonData(std::string_view text);
    // The encrypted text of "save.dat" as last written or read in this run; empty when there is none.
    [[nodiscard]] static std::string FileText();
    // Takes the profile from an encrypted text (such as a restored copy), checked first: a text that does
    // not decrypt to a profile changes nothing and gives false. The profile is written on the next frame.
    static bool ReplaceFileText(std::string_view text);

    void awake() override;
    void update() override;
    // The quit: a marked profile is written, and the writer flushed.
    void onDestroy() override;

  private:
    enum class Mark { Always, WhenChanged, Never };
    [[nodiscard]] static UserData* loaded();
    template <class V> [[nodiscard]] static V Get(V UserData::*field, V fallback);
    template <class V> static void Set(V UserData::*field, V value, Mark mark);
    void LoadLocal();
    void WriteIfMarked();
    [[nodiscard]] std::filesystem::path file() const;
    [[nodiscard]] DataServices& services() const { return DataServices::Of(world()); }

    std::optional<UserData> _data;
    bool _vip = false;
    bool _failLevel = false;
    bool _isPlaybackgroundMusic = false;
    std::vector<ObjectColor> shuffleColor;
    bool _modifed = false;
    bool registered_ = false;
    std::string storedText_;
};

} // namespace kerb::data
