/*
 * Turns failures to read or parse a file into LoadError values. `readJsonObject` keeps only the
 * fault from `readTextFile` and puts the caller's name in place of the path.
 */
#include "game/level/load_result.hpp"

#include <system_error>

namespace Game::Gameplay::Scripts {

Result<std::string> readTextFile(kerb::platform::FileSystem& fs, const std::filesystem::path& file) {
    std::error_code error;
    std::optional<std::string> text = fs.readFile(file, error);
    // Tests the optional, not the string, so an empty file counts as read.
    if (text) return std::move(*text);
    // Comparing with std::errc also matches a platform's own equivalent error code.
    const bool missing = error == std::errc::no_such_file_or_directory;
    return LoadError{file.string(), missing ? "no such file" : "cannot be read (" + error.message() + ")"};
}

Result<kerb::platform::Json> readJsonObject(kerb::platform::FileSystem& fs, const std::filesystem::path& file,
                                            std::string_view name) {
    Result<std::string> text = readTextFile(fs, file);
    if (!text) return LoadError{std::string(name), text.error().fault};
    std::optional<kerb::platform::Json> json = kerb::platform::parseJsonBounded(*text);
    // An array such as [1] parses but is refused like broken text.
    if (!json || !json->is_object()) return LoadError{std::string(name), "not a JSON object"};
    return std::move(*json);
}

} // namespace Game::Gameplay::Scripts
