// The level in play's table, "tables/puzzle.json": the colours that a completed game's replay permutes
// (at least as many as any level uses). Read once per run when the play scene is first prepared; until
// then, and for a table that cannot be read, the list is empty and the fault is logged. The coin costs of
// the boosters and the revive are the boosters' table's, which the booster logic hands the level.
#pragma once

#include "data/object_color.hpp"
#include "game/puzzle/gameplay_features.hpp"

#include <filesystem>
#include <string_view>
#include <vector>

namespace kerb::engine {
class World;
}
namespace kerb::platform {
class FileSystem;
}

namespace Game::Gameplay::Scripts {

struct GameplayTuning {
    static constexpr std::string_view File = "tables/puzzle.json";

    std::vector<ObjectColor> shuffleColor;
    bool loaded = false;

    [[nodiscard]] static GameplayTuning& Of(kerb::engine::World& world);
    // Reads the table once; later calls change nothing.
    static void Load(kerb::engine::World& world, kerb::platform::FileSystem& fs,
                     const std::filesystem::path& assets);
};

} // namespace Game::Gameplay::Scripts
