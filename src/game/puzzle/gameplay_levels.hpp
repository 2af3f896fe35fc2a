// Where the play scene reads its files: the assets folder (layouts, tables, art), the folder of
// "Level{n}.json" and the folder of the dynamic variants "LevelDynamic/Level{n}.json". The app sets it on
// the world before "Gameplay" first loads (and may point the levels at another folder); the puzzle only
// reads it.
#pragma once

#include "engine/core/world.hpp"
#include "game/level/level_records.hpp"
#include "game/level/load_result.hpp"
#include "platform/file_system.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

namespace Game::Gameplay::Scripts {

struct LevelSource {
    kerb::platform::FileSystem* fileSystem = nullptr;
    std::filesystem::path assets;
    // Holds Level1.json, Level2.json, ...
    std::filesystem::path levelFolder;
    // Holds the dynamic variants; empty when there are none, and the ordinary file is read instead.
    std::filesystem::path dynamicFolder;
    // The test tool's level loop: once the game is completed, the next level load plays this level, once.
    std::int32_t loopLevel = -1;

    [[nodiscard]] std::filesystem::path levelFile(std::int32_t level) const;
    [[nodiscard]] std::filesystem::path dynamicFile(std::int32_t level) const;

    // Reads a level file: the one read ahead while the scene was prepared, when it is that file (once),
    // else from the file system. A missing, unreadable or unplayable file is an error naming it.
    [[nodiscard]] Result<LevelSaveData> read(const std::filesystem::path& file);
    // Reads a file ahead, for the next `read` of it.
    void readAhead(const std::filesystem::path& file);

    // The folders under an assets folder: levels/Level and levels/LevelDynamic.
    [[nodiscard]] static LevelSource inAssets(kerb::platform::FileSystem& fs,
                                              const std::filesystem::path& assets);
    [[nodiscard]] static LevelSource& Of(kerb::engine::World& world) { return world.statics<LevelSource>(); }

  private:
    std::optional<std::pair<std::filesystem::path, Result<LevelSaveData>>> ahead_;
};

} // namespace Game::Gameplay::Scripts
