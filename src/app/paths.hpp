// Where the game finds its assets: given on the command line, installed
// beside the binary (../share/kerbside/assets), or the source tree's.
#pragma once

#include <filesystem>
#include <optional>

namespace kerb::app {

std::filesystem::path findAssets(const std::optional<std::filesystem::path>& given);

} // namespace kerb::app
