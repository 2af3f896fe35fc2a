/*
 * Holds the player's record in memory and keeps an encrypted JSON copy of it in one file.
 * LoadLocal fills the record from that file or starts a new one; before that, the record's getters
 * give fallbacks and its setters do nothing. Setters store a value and, depending on their Mark,
 * flag the profile as modified, and update turns the flag into a write. Writes are handed to the
 * DurableWriter, so SaveNow and onDestroy also flush it. The services and the pass phrase come
 * from the world's DataServices.
 */
#include "data/profile.hpp"

#include "data/event_manager.hpp"
#include "data/invariant_time.hpp"
#include "data/security.hpp"

#include <algorithm>
#include <fmt/ranges.h>
#include <limits>
#include <spdlog/spdlog.h>

namespace kerb::data {
namespace {

using UserData = Profile::UserData;
using Vandrel::Scripts::DateTime;
using Vandrel::Scripts::DateTimeKind;

// The limits are kept in 64 bits so that coinMin - coinMax and its opposite can be computed
// without overflow.
constexpr std::int64_t coinMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t coinMax = std::numeric_limits<std::int32_t>::max();

DateTime localNow(engine::World* world) {
    const engine::SystemWallClock system;
    const engine::WallClock& clock =
        world ? world->wallClock() : static_cast<const engine::WallClock&>(system);
    const std::int64_t millis = clock.nowUnixMillis();
    // The offset is the one in force at that moment, and it is added to the UTC time so that the
    // fields read as local time: two hours ahead is 7200 seconds, or 7,200,000 milliseconds.
    const std::int64_t offset = clock.utcOffsetSeconds(millis / 1000);
    return DateTime::FromUnixMillis(millis + offset * 1000, DateTimeKind::Local);
}

bool hasFiles(const DataServices& services) {
    return services.fileSystem && services.writer;
}

// An unset phrase and an empty one are treated alike: there is no value, and the callers do
// without the file.
std::optional<std::string> passPhraseOf(const DataServices& services) {
    if (!services.settings) return std::nullopt;
    std::string phrase = services.settings->getString(Profile::PassPhraseSetting, "");
    if (phrase.empty()) return std::nullopt;
    return phrase;
}

// Only a DecryptError becomes an empty result; other exceptions pass through to the caller.
std::optional<std::string> decrypt(std::string_view text, std::string_view passPhrase) {
    try {
        return Security::Decrypt(text, passPhrase);
    } catch (const DecryptError&) {
        return std::nullopt;
    }
}

// Gives no record when the text does not decrypt, does not parse or is not a JSON object. Single
// values that cannot be read do not fail the record; their names go to `unreadable` when the
// caller passes a list.
std::optional<UserData> decode(std::string_view text, std::string_view passPhrase,
                               std::vector<std::string>* unreadable = nullptr) {
    const auto plain = decrypt(text, passPhrase);
    if (!plain) return std::nullopt;
    const auto json = platform::parseJsonBounded(*plain);
    if (!json || !json->is_object()) return std::nullopt;
    return UserData::FromJson(*json, unreadable);
}

// Values from a file or a replacement text have not passed through the setters, so the lower
// limits are applied here: a level of 0 becomes 1 and a negative total becomes 0.
void repair(UserData& d) {
    d.level = std::max(d.level, 1);
    d.levelDisplay = std::max(d.levelDisplay, 1);
    d.totalPayment = std::max(d.totalPayment, 0.0F);
    d.totalInterstitialVideo = std::max(d.totalInterstitialVideo, 0);
    d.totalRewardVideo = std::max(d.totalRewardVideo, 0);
}

} // namespace

// --- property plumbing ---------------------------------------------------------------------------------

Profile::UserData* Profile::loaded() {
    // Null both without a profile and before a record exists, which is when Get returns its
    // fallback.
    Profile* profile = Instance();
    return profile && profile->_data ? &*profile->_data : nullptr;
}

template <class V> V Profile::Get(V UserData::*field, V fallback) {
    const UserData* d = loaded();
    return d ? d->*field : fallback;
}

// Always stores and flags even an equal value, WhenChanged skips an equal one, and Never stores
// without flagging, so that change reaches the file with whichever write comes next.
template <class V> void Profile::Set(V UserData::*field, V value, Mark mark) {
    Profile* profile = Instance();
    if (!profile || !profile->_data) return;
    V& stored = (*profile->_data).*field;
    if (mark != Mark::Always && stored == value) return;
    stored = std::move(value);
    if (mark != Mark::Never) profile->_modifed = true;
}

std::int32_t Profile::CoinAmount() {
    return Get(&UserData::nCoins, 0);
}
void Profile::CoinAmount(std::int64_t value) {
    UserData* d = loaded();
    if (!d) return;
    // The clamp runs in 64 bits before the cast, so 3,000,000,000 becomes 2,147,483,647 and does
    // not wrap to a negative number.
    const auto coins = static_cast<std::int32_t>(std::clamp(value, coinMin, coinMax));
    // Compared before Set overwrites the old amount. Only a drop is announced: going from 100 to
    // 80 queues the event, going from 80 to 100 does not.
    const bool lower = coins < d->nCoins;
    Set(&UserData::nCoins, coins, Mark::Always);
    if (lower) EventManager::Annouce(EventType::CoinAmountChanged);
}
// A negative amount spends. The sum goes through the setter, so the limits and the announcement
// apply here too. The widest step, 4,294,967,295 either way, is just enough to go from one limit
// to the other.
void Profile::AddCoins(std::int64_t amount) {
    // Any amount beyond the whole 32-bit range ends at a limit anyway; bounding it keeps the sum exact.
    CoinAmount(CoinAmount() + std::clamp(amount, coinMin - coinMax, coinMax - coinMin));
}

std::int32_t Profile::Level() {
    return Get(&UserData::level, 1);
}
void Profile::Level(std::int32_t value) {
    Set(&UserData::level, std::max(value, 1), Mark::Always);
}
std::int32_t Profile::LevelDisplay() {
    return Get(&UserData::levelDisplay, 1);
}
void Profile::LevelDisplay(std::int32_t value) {
    Set(&UserData::levelDisplay, std::max(value, 1), Mark::Always);
}
std::int32_t Profile::HighestPassLevel() {
    return Get(&UserData::highestPassLevel, 1);
}
void Profile::HighestPassLevel(std::int32_t value) {
    Set(&UserData::highestPassLevel, std::max(value, 1), Mark::Always);
}
std::int32_t Profile::MaxLevel() {
    // The 70 here and the 60 for MaxOldLevel are returned only while no record is loaded.
    return Get(&UserData::maxLevel, 70);
}
void Profile::MaxLevel(std::int32_t value) {
    Set(&UserData::maxLevel, std::max(value, 1), Mark::Always);
}
std::int32_t Profile::MaxOldLevel() {
    return Get(&UserData::maxOldLevel, 60);
}
void Profile::MaxOldLevel(std::int32_t value) {
    Set(&UserData::maxOldLevel, std::max(value, 1), Mark::Always);
}

std::int32_t Profile::PlayCount() {
    return Get(&UserData::playCount, 0);
}
void Profile::PlayCount(std::int32_t value) {
    // Stored as given, unlike the totals that follow, which are kept at 0 or above.
    Set(&UserData::playCount, value, Mark::Always);
}
float Profile::TotalPayment() {
    return Get(&UserData::totalPayment, 0.0F);
}
void Profile::TotalPayment(float value) {
    Set(&UserData::totalPayment, std::max(value, 0.0F), Mark::Always);
}
std::int32_t Profile::TotalInterstitialVideo() {
    return Get(&UserData::totalInterstitialVideo, 0);
}
void Profile::TotalInterstitialVideo(std::int32_t value) {
    Set(&UserData::totalInterstitialVideo, std::max(value, 0), Mark::Always);
}
std::int32_t Profile::TotalRewardVideo() {
    return Get(&UserData::totalRewardVideo, 0);
}
void Profile::TotalRewardVideo(std::int32_t value) {
    Set(&UserData::totalRewardVideo, std::max(value, 0), Mark::Always);
}

// Before the start-up load these read as a new record's values.
bool Profile::GameCompleted() {
    return Get(&UserData::gameCompleted, UserData{}.gameCompleted);
}
void Profile::GameCompleted(bool value) {
    Set(&UserData::gameCompleted, value, Mark::WhenChanged);
}
bool Profile::LatestVersion() {
    return Get(&UserData::latestVersion, UserData{}.latestVersion);
}
void Profile::LatestVersion(bool value) {
    Set(&UserData::latestVersion, value, Mark::WhenChanged);
}
bool Profile::TutorialCompleted() {
    return Get(&UserData::tutorialCompleted, UserData{}.tutorialCompleted);
}
void Profile::TutorialCompleted(bool value) {
    Set(&UserData::tutorialCompleted, value, Mark::WhenChanged);
}
bool Profile::MusicSetting() {
    return Get(&UserData::musicSetting, UserData{}.musicSetting);
}
void Profile::MusicSetting(bool value) {
    // The switch changes in memory at once but causes no write by itself; a caller that wants it
    // saved soon must also call RequestSave.
    Set(&UserData::musicSetting, value, Mark::Never);
}
bool Profile::VibrationSetting() {
    return Get(&UserData::vibrationSetting, UserData{}.vibrationSetting);
}
void Profile::VibrationSetting(bool value) {
    Set(&UserData::vibrationSetting, value, Mark::Never);
}

DateTime Profile::FirstOpenTime() {
    // When there is no record, or its text does not parse, the current time is returned and not
    // stored, so repeated calls then give different times.
    if (const UserData* d = loaded())
        if (auto time = ParseInvariant(d->firstTime, DateTimeKind::Local)) return *time;
    return localNow(engine::World::current());
}

// --- in memory only ------------------------------------------------------------------------------------

bool Profile::Vip() {
    // This value and the two after it live on the component and not in the record, so they work
    // before the load and are never written to the file.
    const Profile* p = Instance();
    return p && p->_vip;
}
void Profile::Vip(bool value) {
    if (Profile* p = Instance()) p->_vip = value;
}
bool Profile::FailLevel() {
    const Profile* p = Instance();
    return p && p->_failLevel;
}
void Profile::FailLevel(bool value) {
    if (Profile* p = Instance()) p->_failLevel = value;
}
bool Profile::IsPlayBackgroundMusic() {
    const Profile* p = Instance();
    return p && p->_isPlaybackgroundMusic;
}
void Profile::IsPlayBackgroundMusic(bool value) {
    if (Profile* p = Instance()) p->_isPlaybackgroundMusic = value;
}

void Profile::SetListShuffleColor(std::span<const ObjectColor> colors) {
    if (Profile* p = Instance()) p->shuffleColor.assign(colors.begin(), colors.end());
}

// The span looks into the profile's own list, so it must not be used after the next
// SetListShuffleColor.
std::span<const Profile::ObjectColor> Profile::GetListShuffleColor() {
    const Profile* p = Instance();
    return p ? std::span<const ObjectColor>(p->shuffleColor) : std::span<const ObjectColor>();
}

// --- loading and saving --------------------------------------------------------------------------------

void Profile::RequestSave() {
    // Only sets the flag; the write follows in the next update or SaveNow.
    if (Profile* p = Instance()) p->_modifed = true;
}

void Profile::Initialize() {
    if (Profile* p = Instance()) p->LoadLocal();
}

std::optional<std::string> Profile::Passphase() {
    engine::World* world = engine::World::current();
    return world ? passPhraseOf(DataServices::Of(*world)) : std::nullopt;
}

std::optional<std::string> Profile::GetUserJsonData(std::string_view text) {
    const auto phrase = Passphase();
    return phrase ? decrypt(text, *phrase) : std::nullopt;
}

// The encrypted text last loaded, accepted or handed to the writer. It lags behind the record
// while changes wait to be written.
std::string Profile::FileText() {
    const Profile* p = Instance();
    return p ? p->storedText_ : std::string();
}

bool Profile::ReplaceFileText(std::string_view text) {
    Profile* p = Instance();
    const auto phrase = Passphase();
    if (!p || !phrase) return false;
    // The text is decoded in full before anything changes, so a refused one leaves the current
    // record as it was.
    auto record = decode(text, *phrase);
    if (!record) {
        spdlog::warn("refused a profile text that does not decrypt to a profile");
        return false;
    }
    repair(*record);
    p->_data = std::move(record);
    p->storedText_ = std::string(text);
    // The repaired record may differ from the given text, so it is flagged to be encrypted and
    // written again.
    p->_modifed = true;
    return true;
}

std::filesystem::path Profile::file() const {
    return services().dataFolder / SaveFile;
}

void Profile::LoadLocal() {
    const DataServices& s = services();
    const auto phrase = passPhraseOf(s);
    // Without files or a phrase nothing is read, and the steps after this chain still make sure
    // that a record exists.
    if (!hasFiles(s)) {
        spdlog::error("the profile has no data folder; it is kept in memory only");
    } else if (!phrase) {
        spdlog::error("the setting {} is missing; the profile is kept in memory only", PassPhraseSetting);
    } else {
        // Whatever this run has handed to the writer reaches the disk before the file is read.
        s.writer->flush();
        const auto path = file();
        std::error_code error;
        const auto text = s.fileSystem->readFile(path, error);
        std::vector<std::string> unreadable;
        std::optional<UserData> record = text ? decode(*text, *phrase, &unreadable) : std::nullopt;
        if (record) {
            _data = std::move(record);
            storedText_ = *text;
            // The values that did not read start anew, and the next write stores those: say so first.
            if (!unreadable.empty())
                spdlog::warn("{} holds values that cannot be read ({}); they start anew", path.string(),
                             fmt::join(unreadable, ", "));
        } else if (text || error != std::errc::no_such_file_or_directory) {
            // Reached when the file was read but did not decode, or when reading failed for a
            // reason other than absence. A missing file is the normal first run and gives no
            // warning.
            spdlog::warn("{} cannot be read{}; it is kept as .damaged", path.string(),
                         text ? "" : ": " + error.message());
            // The file is moved out of the way because the flag set at the end leads to a write at
            // the same path.
            if (auto kept = platform::keepDamaged(*s.fileSystem, path))
                spdlog::error("could not keep the damaged {}: {}", path.string(), kept.message());
            storedText_.clear();
        }
    }
    // A record already in memory survives a repeated load that fails; only an empty profile gets a
    // new one, stamped with the present time.
    if (!_data) {
        _data = UserData{};
        _data->firstTime = InvariantText(localNow(&world()));
    }
    repair(*_data);
    // Flagged even after a successful read, so that a new or repaired record reaches the file
    // without waiting for a setter.
    _modifed = true;
}

void Profile::WriteIfMarked() {
    const DataServices& s = services();
    if (!_data || !hasFiles(s)) return;
    const auto path = file();
    // A write that failed is tried again, as if the profile were still marked.
    if (!_modifed && !s.writer->failure(path)) return;
    const auto phrase = passPhraseOf(s);
    // Returns with the flag still set, so the write goes out once a phrase is available.
    if (!phrase) return;
    // The flag can go down before the write is finished, because the writer's failure for this
    // path brings the method back here on a later call.
    _modifed = false;
    storedText_ = Security::Encrypt(platform::dumpCompact(_data->ToJson()), *phrase);
    s.writer->submit(path, storedText_);
}

bool Profile::SaveNow() {
    Profile* profile = Instance();
    // An object that never completed awake has no claim on the file and is passed over.
    if (!profile || !profile->registered_) return false;
    profile->WriteIfMarked();
    DataServices& s = profile->services();
    // The flush runs even when nothing was flagged, so text submitted in earlier frames is covered
    // by the result too.
    return s.writer && s.writer->flush();
}

void Profile::awake() {
    SingletonComponent::awake();
    // registered_ stays false on an object destroyed by the base step, which keeps onDestroy from
    // writing for it.
    if (destroyed()) return;
    registered_ = true;
    KeepAlive();
}

void Profile::update() {
    // However many setters ran since the last update, they share one write.
    WriteIfMarked();
}

void Profile::onDestroy() {
    if (!registered_) return;
    // Submits pending changes first and then flushes. The services are used here through plain
    // pointers, so they must outlive the profile.
    WriteIfMarked();
    if (DataServices& s = services(); s.writer && !s.writer->flush())
        spdlog::error("the profile could not be saved before quitting");
}

} // namespace kerb::data
