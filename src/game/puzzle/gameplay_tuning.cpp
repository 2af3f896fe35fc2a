#include "game/puzzle/gameplay_tuning.hpp"

#include "engine/core/world.hpp"
#include "game/level/json_fields.hpp"
#include "game/level/level_enums.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

namespace {

// The document is parsed into this separate record, so the world's tuning changes only once the
// whole parse has succeeded.
struct TableFile {
    std::vector<ObjectColor> shuffleColor;
};

template <class V, json::RecordOf<TableFile> S> void fields(V& v, S& table) {
    v("shuffleColor", table.shuffleColor);
}

} // namespace

GameplayTuning& GameplayTuning::Of(kerb::engine::World& world) {
    return world.statics<GameplayTuning>();
}

void GameplayTuning::Load(kerb::engine::World& world, kerb::platform::FileSystem& fs,
                          const std::filesystem::path& assets) {
    GameplayTuning& tuning = Of(world);
    if (tuning.loaded) return;
    // Set before the read, so a failed load is not retried in this world and the colour list stays
    // as it was.
    tuning.loaded = true;
    const auto text = readTextFile(fs, assets / File);
    // An unreadable file becomes an error of the same result type as a bad document, so one check
    // below handles both.
    auto table = text ? json::readDocument<TableFile>(*text, File) : Result<TableFile>(text.error());
    if (!table) {
        spdlog::error("{}", table.error().message());
        return;
    }
    tuning.shuffleColor = std::move(table->shuffleColor);
}

} // namespace Game::Gameplay::Scripts
