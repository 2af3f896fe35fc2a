/*
 * Default answers of the upward interfaces, used until the app installs its own forms on the
 * world. `LevelFlow` writes a debug line for its notifications and answers its questions with
 * false, `Perks` reports that nothing is owned or running, and `RemoteValues` reads the table in
 * `RemoteDefaults`. The puzzle can therefore run through a whole level with no layer above it. The
 * integer and double readers both go through `GetStringValue`, so a form that overrides only that
 * method changes what they and `IsOn` return.
 */
#include "game/puzzle/level_flow.hpp"

#include <charconv>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

namespace {

// Shared log line for the calls whose arguments are not worth printing; calls that carry a text, a
// clip or a number format their own.
void note(std::string_view call) {
    spdlog::debug("level flow: {} (nothing above the puzzle hears it)", call);
}

// The name tables are indexed by enumerator value, so each must keep the order of its enum in the
// header. A new enumerator needs its name at the same place here.
constexpr std::array<std::string_view, 7> soundNames = {
    "Car_run", "Car_hit", "Car_full", "Enter_car", "Level_complete", "Popup_apear", "Background_music"};
constexpr std::array<std::string_view, 7> offerNames = {"PopupParkingLotPack",  "PopupParkingLotUltimatePack",
                                                        "PopupParkingLotPack2", "PopupMakeItRain",
                                                        "PopupHalloweenDeal",   "PopupFree1Hour",
                                                        "PopupVipForLife"};
constexpr std::array<std::string_view, 3> reviveNames = {"Coins", "Rv", "Free"};

// Looks the name up by position: `Car_full` has the value 2 and gives `soundNames[2]`, "Car_full".
template <class E, std::size_t N>
std::string_view nameIn(const std::array<std::string_view, N>& names, E value) {
    // A negative value wraps to a huge index here, so the one upper bound below turns it into "?"
    // as well.
    const auto i = static_cast<std::size_t>(value);
    return i < N ? names[i] : std::string_view("?");
}

} // namespace

std::string_view memberName(SoundClip clip) {
    return nameIn(soundNames, clip);
}
std::string_view memberName(OfferCheck offer) {
    return nameIn(offerNames, offer);
}
std::string_view memberName(AeReviveType type) {
    return nameIn(reviveNames, type);
}

// --- LevelFlow
// ----------------------------------------------------------------------------------------------

void LevelFlow::SetWinTicket(bool hasTicket) {
    note(hasTicket ? "SetWinTicket(true)" : "SetWinTicket(false)");
}
void LevelFlow::OpenWinUI() {
    note("OpenWinUI");
}
void LevelFlow::OpenReviveUI() {
    note("OpenReviveUI");
}
void LevelFlow::OpenLoseUI() {
    note("OpenLoseUI");
}
void LevelFlow::ShowMessage(std::string_view text, float seconds) {
    spdlog::debug("level flow: ShowMessage \"{}\" for {} s (nothing above the puzzle hears it)", text,
                  seconds);
}
void LevelFlow::OpenParkingPopup(ParkingSpace& /*space*/) {
    note("OpenParkingPopup");
}
void LevelFlow::TutorialGetHandPosition() {
    note("TutorialGetHandPosition");
}
// Only the clip is logged; position and volume are dropped.
void LevelFlow::PlaySound(SoundClip clip, glm::vec3 /*position*/, float /*volume*/) {
    spdlog::debug("level flow: PlaySound {} (nothing above the puzzle hears it)", memberName(clip));
}
void LevelFlow::CheckActivePopup(OfferCheck offer) {
    spdlog::debug("level flow: {}.CheckActivePopup (nothing above the puzzle hears it)", memberName(offer));
}
// With false the win screen has no race ticket to show. Being a question, it must return a value
// even though nobody listens.
bool LevelFlow::RaceCheckIfGetTicket() {
    note("RaceCheckIfGetTicket");
    return false;
}
void LevelFlow::RaceOnLevelPassed() {
    note("RaceOnLevelPassed");
}
// The two win questions, this one and `RescueTakesWin`, answer without logging.
bool LevelFlow::RaceLiveOpsCompleted() {
    return false;
}
bool LevelFlow::RescueTakesWin() {
    return false;
}
void LevelFlow::RescueOnLevelPassed() {
    note("RescueOnLevelPassed");
}
void LevelFlow::ResetDataAnalytic(Gameplay& /*gameplay*/) {
    note("ResetDataAnalytic");
}
void LevelFlow::SendEventLevelStart(Gameplay& /*gameplay*/) {
    note("SendEventLevelStart");
}
void LevelFlow::SendEventLevelCompleted(Gameplay& /*gameplay*/) {
    note("SendEventLevelCompleted");
}
void LevelFlow::SendEventLevelFailed(Gameplay& /*gameplay*/) {
    note("SendEventLevelFailed");
}
void LevelFlow::SendEventLevelRevive(Gameplay& /*gameplay*/, AeReviveType reviveType) {
    spdlog::debug("level flow: SendEventLevelRevive {} (nothing above the puzzle hears it)",
                  memberName(reviveType));
}
void LevelFlow::UpdateCustomAttributes(std::string_view key, double value) {
    spdlog::debug("level flow: UpdateCustomAttributes {} = {} (nothing above the puzzle hears it)", key,
                  value);
}
void LevelFlow::ShowInterstitial(std::string_view placement) {
    spdlog::debug("level flow: ShowInterstitial \"{}\" (nothing above the puzzle hears it)", placement);
}
// `done` is destroyed uncalled, so a caller must not make its progress depend on it.
void LevelFlow::SubmitScore(std::int64_t score, SubmitDone /*done*/) {
    spdlog::debug("level flow: SubmitScore {} (no leaderboard)", score);
}

// --- Perks
// ----------------------------------------------------------------------------------------------------

float Perks::CoinBooster() const {
    // Zero means that the booster is not running; it is not a factor to multiply rewards by.
    return 0;
}
bool Perks::IsCoinReduce() const {
    return false;
}
bool Perks::IsBoatIsBetterPurchased() const {
    return false;
}
bool Perks::IsFree1HourActive() const {
    return false;
}
bool Perks::IsVipForLifePurchased() const {
    return false;
}

// --- remote values
// ------------------------------------------------------------------------------------------

std::optional<std::string_view> RemoteDefaults::find(std::string_view key) {
    // A linear search is enough for so short a table. The views point at string literals, so the
    // result stays valid for the whole run.
    for (const Entry& e : table)
        if (e.key == key) return e.value;
    return std::nullopt;
}

bool RemoteValues::IsFetched() const {
    // True from the first frame, so code that waits for the fetch goes straight on with the
    // defaults.
    return true;
}

std::string RemoteValues::GetStringValue(std::string_view key) const {
    // An unknown key and a key whose default is empty give the same empty text; only
    // `RemoteDefaults::find` tells them apart.
    return std::string(RemoteDefaults::find(key).value_or(std::string_view()));
}

// The whole text must be an integer: "86400" gives 86400, while "0.6" stops at the point and gives
// 0, and so does empty text.
std::int32_t RemoteValues::GetIntValue(std::string_view key) const {
    const std::string text = GetStringValue(key);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for 64 bits also ends here, as an error. One that fits is cut below:
    // 4294967297 becomes 1.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    // The low 32 bits, as the remote service's integers are cut.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

// Same whole-text rule as for integers: "0.6" gives 0.6 and "120" gives 120, but trailing
// characters such as a unit give 0.
double RemoteValues::GetDoubleValue(std::string_view key) const {
    const std::string text = GetStringValue(key);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

} // namespace Game::Gameplay::Scripts
