// Which level file the level in play reads, and reading it: the profile's level, the completed game's new
// levels and loop, the remote skip list with its remembered replacements, the dynamic variants of the
// second test group, and the saved level in progress that takes the file's place. A file that is missing
// or cannot be played is logged and replaced as a skipped level is.
#include "data/profile.hpp"
#include "game/puzzle/gameplay.hpp"
#include "game/puzzle/gameplay_levels.hpp"
#include "game/puzzle/gameplay_mode.hpp"
#include "game/puzzle/parking_lot_manager.hpp"
#include "game/puzzle/parking_space.hpp"
#include "game/puzzle/saved_playing_level.hpp"
#include "platform/local_stores.hpp"

#include <algorithm>
#include <charconv>
#include <optional>
#include <spdlog/spdlog.h>
#include <string>

namespace Game::Gameplay::Scripts {

using kerb::data::Profile;

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A whole decimal integer, blanks around it allowed.
std::optional<std::int32_t> parseInt(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The levels named in the remote text: comma-separated integers, -1 and unreadable pieces left out.
std::vector<std::int32_t> skipList(std::string_view text) {
    std::vector<std::int32_t> out;
    if (trimmed(text).empty()) return out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        if (const auto value = parseInt(text.substr(start, comma - start)); value && *value != -1)
            out.push_back(*value);
        start = comma + 1;
    }
    return out;
}

bool holds(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::ranges::find(list, value) != list.end();
}

// The car park's spaces as the saved level's restore lines them up.
SceneSpaces sceneSpaces(kerb::engine::World& world) {
    SceneSpaces spaces;
    const auto* lot = world.findFirst<ParkingLotManager>();
    if (!lot) return spaces;
    for (const auto& space : lot->parkingSpaces)
        if (space) spaces.ordinary.push_back(space->object().name());
    if (lot->vipParkingSpace) spaces.vip = lot->vipParkingSpace->object().name();
    return spaces;
}

} // namespace

std::pair<std::int32_t, std::int32_t> Gameplay::levelReplace() const {
    const kerb::platform::Preferences* prefs = kerb::platform::LocalStores::Of(world()).preferences;
    const std::string text = prefs ? prefs->getString(LevelReplaceKey) : std::string();
    const auto bar = text.find('_');
    if (bar == std::string::npos) return {-1, -1};
    const auto skipped = parseInt(std::string_view(text).substr(0, bar));
    const auto replacement = parseInt(std::string_view(text).substr(bar + 1));
    if (!skipped || !replacement) return {-1, -1};
    return {*skipped, *replacement};
}

void Gameplay::levelReplace(std::pair<std::int32_t, std::int32_t> value) {
    kerb::platform::Preferences* prefs = kerb::platform::LocalStores::Of(world()).preferences;
    if (!prefs) return;
    prefs->setString(LevelReplaceKey, std::to_string(value.first) + "_" + std::to_string(value.second));
    prefs->save();
}

void Gameplay::NextToAnotherLevel(const std::vector<std::int32_t>& skipLevels) {
    std::vector<std::int32_t> candidates;
    for (std::int32_t l = 3; l <= Profile::MaxLevel(); ++l)
        if (!holds(skipLevels, l)) candidates.push_back(l);
    if (candidates.empty()) {
        spdlog::warn("no level can replace level {}; it is played as it is", level);
        return;
    }
    const auto drawn = candidates[static_cast<std::size_t>(
        world().random().rangeExclusive(0, static_cast<int>(candidates.size())))];
    levelReplace({level, drawn});
    level = drawn;
}

void Gameplay::LoadSaveData() {
    if (GameModeManager::IsNormal()) LoadNormalLevel();
}

void Gameplay::LoadNormalLevel() {
    if (Profile::LevelDisplay() > 1 || Profile::Level() > 1) Profile::TutorialCompleted(true);
    spdlog::info("game_completed: {}", Profile::GameCompleted());
    spdlog::info("highest_pass_level: {}", Profile::HighestPassLevel());
    spdlog::info("max_level: {}", Profile::MaxLevel());

    // Levels added by an update: a completed game goes on with them.
    if (Profile::HighestPassLevel() < Profile::MaxLevel() && Profile::GameCompleted() &&
        Profile::HighestPassLevel() < Profile::LevelDisplay()) {
        Profile::GameCompleted(false);
        Profile::Level(Profile::HighestPassLevel() + 1);
    }
    spdlog::info("max_old_level: {}", Profile::MaxOldLevel());
    spdlog::info("profile_level: {}", Profile::Level());

    level = Profile::Level();
    LevelSource& source = LevelSource::Of(world());
    if (Profile::GameCompleted() && source.loopLevel > 0) {
        level = source.loopLevel;
        Profile::Level(source.loopLevel);
        source.loopLevel = -1;
    }

    RemoteValues& remote = RemoteValues::Of(world());
    std::vector<std::int32_t> skip = skipList(remote.GetStringValue(RemoteDefaults::errorLevels));
    if (holds(skip, level)) {
        const auto [skipped, replacement] = levelReplace();
        if (level != skipped || holds(skip, replacement))
            NextToAnotherLevel(skip);
        else
            level = replacement;
    }
    if (configLevelType != 0 && configLevelType != 1) configLevelType = 0;

    // The saved level of this displayed level takes the file's place; any other snapshot is dropped.
    const bool saving = SavedPlayingLevel::CheckIfEnableSave();
    if (saving && SavedPlayingLevel::HasSaveData()) {
        if (SavedPlayingLevel::levelDisplay() == Profile::LevelDisplay() &&
            SavedPlayingLevel::FitsScene(sceneSpaces(world()))) {
            CurrentSaveData(*SavedPlayingLevel::levelSaveData());
            return;
        }
        spdlog::info("the saved level does not belong to this level and is dropped");
        SavedPlayingLevel::CleanSaveData();
    }

    // Each failing file is skipped in turn, until one reads or no replacement is left.
    for (;;) {
        const bool dynamic = configLevelType == 1 &&
                             remote.GetIntValue(RemoteDefaults::EnableDynamicLevel) == 1 &&
                             (level == 2 || level == 3) && !source.dynamicFolder.empty();
        if (dynamic) spdlog::info("use_dynamic_level");
        const auto file = dynamic ? source.dynamicFile(level) : source.levelFile(level);
        auto read = source.read(file);
        if (read) {
            CurrentSaveData(std::move(read).value());
            break;
        }
        spdlog::error("level {} cannot be played: {}", level, read.error().message());
        const std::int32_t failed = level;
        skip.push_back(failed);
        NextToAnotherLevel(skip);
        if (level == failed) break;
    }
    if (!saving) SavedPlayingLevel::CleanSaveData();
}

} // namespace Game::Gameplay::Scripts
