#include "game/level/load_result.hpp"

#include <system_error>

namespace Game::Gameplay::Scripts {

Result<std::string> readTextFile(kerb::platform::FileSystem& fs, const std::filesystem::path& file) {
    std::error_code error;
    std::optional<std::string> text = fs.readFile(file, error);
    if (text) return std::move(*text);
    const bool missing = error == std::errc::no_such_file_or_directory;
    return LoadError{file.string(), missing ? "no such file" : "cannot be read (" + error.message() + ")"};
}

} // namespace Game::Gameplay::Scripts
