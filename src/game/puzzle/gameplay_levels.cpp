/*
 * Turns level numbers into file paths and reads those files, handing over a result read ahead
 * before going to the file system.
 */
#include "game/puzzle/gameplay_levels.hpp"

#include "game/level/level_json.hpp"

#include <string>

namespace Game::Gameplay::Scripts {

namespace {

std::filesystem::path fileIn(const std::filesystem::path& folder, std::int32_t level) {
    return folder / ("Level" + std::to_string(level) + ".json");
}

} // namespace

std::filesystem::path LevelSource::levelFile(std::int32_t level) const {
    return fileIn(levelFolder, level);
}

std::filesystem::path LevelSource::dynamicFile(std::int32_t level) const {
    return fileIn(dynamicFolder, level);
}

Result<LevelSaveData> LevelSource::read(const std::filesystem::path& file) {
    // The stored result serves one read, since it is moved out and cleared; a second read of the
    // same file goes to the file system. Asking for a different file leaves it waiting.
    if (ahead_ && ahead_->first == file) {
        Result<LevelSaveData> out = std::move(ahead_->second);
        ahead_.reset();
        return out;
    }
    if (!fileSystem) return LoadError{file.string(), "no level source"};
    return readLevelFile(*fileSystem, file);
}

void LevelSource::readAhead(const std::filesystem::path& file) {
    ahead_.reset();
    // A failed read is kept too, so the next read of this file returns that error without trying
    // again.
    if (fileSystem) ahead_.emplace(file, readLevelFile(*fileSystem, file));
}

LevelSource LevelSource::inAssets(kerb::platform::FileSystem& fs, const std::filesystem::path& assets) {
    LevelSource source;
    source.fileSystem = &fs;
    source.assets = assets;
    source.levelFolder = assets / "levels" / "Level";
    source.dynamicFolder = assets / "levels" / "LevelDynamic";
    return source;
}

} // namespace Game::Gameplay::Scripts
