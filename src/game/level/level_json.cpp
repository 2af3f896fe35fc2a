/*
 * Reads a level in steps, each ending at its first fault: file to text, text to record, then a
 * check of the garages' headings. That last check is separate because every heading is a valid
 * enumeration member to the field readers.
 */
#include "game/level/level_json.hpp"

namespace Game::Gameplay::Scripts {

Result<LevelSaveData> readLevel(std::string_view text, std::string_view fileName) {
    Result<LevelSaveData> level = json::readDocument<LevelSaveData>(text, fileName);
    if (!level) return level;
    const std::vector<GarageInfo>& garages = level->LevelData.GarageList;
    for (std::size_t i = 0; i < garages.size(); ++i) {
        // The place uses the stored key, not the member's name: a second garage facing Down gives
        // "LevelData.GarageInfo[1].direction: no garage faces Down".
        if (hasGarageLook(garages[i].direction)) continue;
        return LoadError{std::string(fileName), "LevelData.GarageInfo[" + std::to_string(i) +
                                                    "].direction: no garage faces " +
                                                    std::string(memberName(garages[i].direction))};
    }
    return level;
}

Result<LevelSaveData> readLevelFile(kerb::platform::FileSystem& fs, const std::filesystem::path& file) {
    const Result<std::string> text = readTextFile(fs, file);
    // Only the error is passed on, as a Result holding text does not convert to one holding a
    // level.
    if (!text) return text.error();
    return readLevel(*text, file.string());
}

std::string writeLevel(const LevelSaveData& level) {
    return json::toJson(level).dump(2);
}

} // namespace Game::Gameplay::Scripts
