#include "game/puzzle/gameplay_levels.hpp"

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

LevelSource LevelSource::inAssets(kerb::platform::FileSystem& fs, const std::filesystem::path& assets) {
    LevelSource source;
    source.fileSystem = &fs;
    source.assets = assets;
    source.levelFolder = assets / "levels" / "Level";
    source.dynamicFolder = assets / "levels" / "LevelDynamic";
    return source;
}

} // namespace Game::Gameplay::Scripts
