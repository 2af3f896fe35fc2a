/*
 * Decides once per run whether the update prompt, the update gift or neither is due. The
 * component's routine waits for the remote configuration, sets the run's flag, and has the two
 * version texts parsed into number lists and compared. An older app clears the profile's
 * up-to-date mark, and that mark, still cleared in a later run with a newer app, is what makes the
 * gift due.
 */
#include "game/ui/version_check.hpp"

#include "data/profile.hpp"
#include "engine/core/world.hpp"
#include "engine/routine/routine_runner.hpp"
#include "game/ui/update_popups.hpp"
#include "platform/local_stores.hpp"
#include "services/remote_config_manager.hpp"

#include <algorithm>
#include <charconv>
#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts::Ui {

namespace {

using kerb::services::RemoteConfigKey;
using kerb::services::RemoteConfigManager;

// Kept in the world's statics rather than in the component, so a new CheckNewVersion in a later
// scene of the same world still sees it.
struct RunFlags {
    bool isChecked = false;
};

// Null when there is no current world; the check then reads as not done, and setting the flag has
// no effect.
RunFlags* flags() {
    kerb::engine::World* world = kerb::engine::World::current();
    return world ? &world->statics<RunFlags>() : nullptr;
}

} // namespace

// Cuts the text at each dot and reads each piece as a number. "1.2.10" gives 1, 2, 10; "7" fails
// for having one part, and "1.2." fails on its empty last piece.
std::optional<std::vector<std::int64_t>> ParseVersion(std::string_view text) {
    std::vector<std::int64_t> parts;
    for (std::size_t at = 0;;) {
        const std::size_t dot = text.find('.', at);
        const std::string_view piece = text.substr(at, dot == std::string_view::npos ? dot : dot - at);
        std::int64_t value = 0;
        // The read must end exactly at the piece's end, so "3b" is refused, as is a number too
        // large for 64 bits.
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size() || value < 0 ||
            piece.front() == '-' || piece.front() == '+')
            return std::nullopt;
        parts.push_back(value);
        if (parts.size() > 4) return std::nullopt;
        if (dot == std::string_view::npos) break;
        at = dot + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    return parts;
}

bool CheckNewVersion::isChecked() {
    const RunFlags* f = flags();
    return f && f->isChecked;
}

void CheckNewVersion::isChecked(bool checked) {
    if (RunFlags* f = flags()) f->isChecked = checked;
}

std::optional<bool> CheckNewVersion::CheckApplicationVersion() {
    latestVersion = RemoteConfigManager::Instance()->GetStringValue(RemoteConfigKey::latestVersion);
    // True here means only that there is nothing to compare with; Run tests latestVersion again so
    // that this case opens no gift.
    if (latestVersion.empty()) return true;
    const kerb::platform::Settings* settings = kerb::platform::LocalStores::Of(world()).settings;
    currentVersion =
        settings ? settings->getString(kerb::platform::Settings::appVersionKey, "") : std::string();
    // Numbers are compared, not text: 1.9 is older than 1.10 because 9 is below 10, though as text
    // it would sort after it.
    const auto latest = ParseVersion(latestVersion);
    const auto current = ParseVersion(currentVersion);
    if (!latest || !current) {
        spdlog::error("version check: cannot compare the newest version \"{}\" with the app's \"{}\"",
                      latestVersion, currentVersion);
        return std::nullopt;
    }
    // A shorter version is a prefix of a longer one: the missing part counts lower.
    if (!std::ranges::lexicographical_compare(*current, *latest)) return true;
    kerb::data::Profile::LatestVersion(false);
    return false;
}

void CheckNewVersion::start() {
    kerb::engine::startRoutine(*this, Run());
}

kerb::engine::Routine CheckNewVersion::Run() {
    if (isChecked()) co_return;
    co_await kerb::engine::until([] { return RemoteConfigManager::isFetched(); });
    // The fetch is not repeated in the run: a failed one leaves every later play scene here too.
    if (!RemoteConfigManager::isFetchSuccessfully()) co_return;
    // Set before the comparison, so an unreadable version also uses up the run's one check.
    isChecked(true);
    const std::optional<bool> upToDate = CheckApplicationVersion();
    if (!upToDate || !HomeUiManager::HasInstance()) co_return;
    HomeUiManager& home = *HomeUiManager::Instance();
    if (!*upToDate) {
        if (UpdateLatestGameVersion* prompt = home.updateLatestGameVersion.get()) prompt->OpenPopup();
    } else if (!latestVersion.empty() && !kerb::data::Profile::LatestVersion()) {
        // The profile is marked up to date only when the gift is claimed, so quitting first keeps it due.
        if (UpdateVersionGift* gift = home.updateVersionGift.get()) gift->OpenPopup();
    }
}

} // namespace Game::Gameplay::Scripts::Ui
