#include "game/puzzle/gameplay_tuning.hpp"

#include "engine/core/world.hpp"
#include "game/level/json_fields.hpp"
#include "game/level/level_enums.hpp"

#include <spdlog/spdlog.h>

namespace Game::Gameplay::Scripts {

template <class V, json::RecordOf<FeatureInfo> S> void fields(V& v, S& row) {
    v("featureName", row.featureName);
    v("cost", row.cost);
}

namespace {

struct TableFile {
    std::vector<ObjectColor> shuffleColor;
    std::vector<FeatureInfo> features;
};

template <class V, json::RecordOf<TableFile> S> void fields(V& v, S& table) {
    v("shuffleColor", table.shuffleColor);
    v("features", table.features);
}

} // namespace

GameplayTuning& GameplayTuning::Of(kerb::engine::World& world) {
    return world.statics<GameplayTuning>();
}

void GameplayTuning::Load(kerb::engine::World& world, kerb::platform::FileSystem& fs,
                          const std::filesystem::path& assets) {
    GameplayTuning& tuning = Of(world);
    if (tuning.loaded) return;
    tuning.loaded = true;
    const auto text = readTextFile(fs, assets / File);
    auto table = text ? json::readDocument<TableFile>(*text, File) : Result<TableFile>(text.error());
    if (!table) {
        spdlog::error("{}", table.error().message());
        return;
    }
    tuning.shuffleColor = std::move(table->shuffleColor);
    tuning.specialFeatureConfig.features = std::move(table->features);
}

} // namespace Game::Gameplay::Scripts
