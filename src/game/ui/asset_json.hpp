// Reading the screens' small JSON files from the assets folder of the world's level source: the interface
// table, the sound table and the pop-up kit.
#pragma once

#include "platform/json_io.hpp"

#include <filesystem>
#include <optional>

namespace kerb::engine {
class World;
}

namespace Game::Gameplay::Scripts::Ui {

// The assets folder of the world's level source.
[[nodiscard]] std::filesystem::path AssetsOf(kerb::engine::World& world);

// The JSON object in `file` under the assets folder; nothing, with the reason logged naming the file, when
// there is no level source, the file is missing or it holds no JSON object.
[[nodiscard]] std::optional<kerb::platform::Json> ReadAssetJson(kerb::engine::World& world,
                                                                const std::filesystem::path& file);

} // namespace Game::Gameplay::Scripts::Ui
