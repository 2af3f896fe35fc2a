/*
 * Finds the assets folder through the world's level source and reads a JSON object from it with
 * that source's file system. Each failure it detects is logged and gives an empty result, which
 * the caller has to test for.
 */
#include "game/ui/asset_json.hpp"

#include "game/puzzle/gameplay_levels.hpp"

#include <spdlog/spdlog.h>
#include <system_error>

namespace Game::Gameplay::Scripts::Ui {

std::filesystem::path AssetsOf(kerb::engine::World& world) {
    return LevelSource::Of(world).assets;
}

std::optional<kerb::platform::Json> ReadAssetJson(kerb::engine::World& world,
                                                  const std::filesystem::path& file) {
    const LevelSource& source = LevelSource::Of(world);
    if (!source.fileSystem) {
        spdlog::error("{}: no assets folder to read it from", file.string());
        return std::nullopt;
    }
    const std::filesystem::path path = source.assets / file;
    std::error_code error;
    const std::optional<std::string> text = source.fileSystem->readFile(path, error);
    if (!text) {
        spdlog::error("{}: cannot be read: {}", path.string(), error.message());
        return std::nullopt;
    }
    std::optional<kerb::platform::Json> json = kerb::platform::parseJsonBounded(*text);
    // An array or a bare value parses but is refused too, so a caller can look up keys without
    // checking the kind first.
    if (!json || !json->is_object()) {
        spdlog::error("{}: is not a JSON object", path.string());
        return std::nullopt;
    }
    return json;
}

} // namespace Game::Gameplay::Scripts::Ui
