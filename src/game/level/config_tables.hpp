// Reading the configuration tables, the data assets under `assets/tables/`. Each file is one JSON object
// keyed by the field names of its table, rows keyed by theirs; enumerations are integers, points and
// vectors {"x", "y"(, "z")}, colours [r, g, b, a], pictures the path of their art under the assets folder.
//
// `themes.json` holds "ThemeDatas", one record per theme; a record names its car and guest tables by file
// (in the same folder) and its background by a layout file under the assets folder. The tables are read
// once when the theme table is loaded, each file once however many themes share it; a background layout is
// read when it is built. A fault anywhere is an error naming the file and the place.
#pragma once

#include "game/level/car_config.hpp"
#include "game/level/guest_config.hpp"
#include "game/level/load_result.hpp"
#include "game/level/theme_table.hpp"
#include "platform/file_system.hpp"

#include <filesystem>
#include <string_view>

namespace Game::Gameplay::Scripts {

inline constexpr std::string_view tablesFolder = "tables";
inline constexpr std::string_view themeTableFile = "themes.json";

[[nodiscard]] Result<CarConfig> readCarConfig(std::string_view text, std::string_view fileName);
[[nodiscard]] Result<GuestConfig> readGuestConfig(std::string_view text, std::string_view fileName);
// Reads `assets`/tables/themes.json and the tables it names.
[[nodiscard]] Result<ThemeTable> loadThemeTable(kerb::platform::FileSystem& fs,
                                                const std::filesystem::path& assets);

} // namespace Game::Gameplay::Scripts
