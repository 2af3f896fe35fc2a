/*
 * Builds one JSON object from the shipped file and then lays the override file's keys over it; the
 * order matters, because the later value wins.
 */
#include "platform/settings.hpp"

#include <spdlog/spdlog.h>
#include <utility>

namespace kerb::platform {
namespace {

// The object in the file, or no value (logged) when the file is missing, unreadable or not an object.
std::optional<Json> readObject(FileSystem& fs, const std::filesystem::path& file, bool missingIsNormal) {
    std::error_code error;
    const auto text = fs.readFile(file, error);
    if (!text) {
        // Only a missing file that the caller expects may be missing goes unlogged.
        if (!missingIsNormal || error != std::errc::no_such_file_or_directory)
            spdlog::warn("cannot read the settings {}: {}; using defaults", file.string(), error.message());
        return std::nullopt;
    }
    auto value = parseJsonBounded(*text);
    if (!value || !value->is_object()) {
        spdlog::warn("the settings {} are not a JSON object; using defaults", file.string());
        return std::nullopt;
    }
    return value;
}

} // namespace

Settings::Settings(FileSystem& fs, const std::filesystem::path& assetFile,
                   const std::filesystem::path& dataFolder) {
    if (auto shipped = readObject(fs, assetFile, false)) values_ = std::move(*shipped);
    // Whole values are replaced by key: shipped {"a":1,"b":2} with the override {"b":3} gives a =
    // 1 and b = 3.
    if (auto overrides = readObject(fs, dataFolder / overrideFileName, true))
        for (const auto& [key, value] : overrides->items())
            values_[key] = value;
}

Settings::Settings(Json values) {
    // Anything but an object is ignored, which leaves the empty object.
    if (values.is_object()) values_ = std::move(values);
}

} // namespace kerb::platform
