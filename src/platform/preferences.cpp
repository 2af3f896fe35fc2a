/*
 * Each getter makes one typed lookup in the stored object and returns the caller's default when
 * that gives nothing, so the result alone does not tell a missing key from a stored value equal to
 * the default.
 */
#include "platform/preferences.hpp"

namespace kerb::platform {

Preferences::Preferences(FileSystem& fs, DurableWriter& writer, const std::filesystem::path& dataFolder)
    : store_(fs, writer, dataFolder / fileName) {}

int Preferences::getInt(std::string_view key, int defaultValue) const {
    return store_.get<std::int32_t>(key).value_or(defaultValue);
}

float Preferences::getFloat(std::string_view key, float defaultValue) const {
    return store_.get<float>(key).value_or(defaultValue);
}

std::string Preferences::getString(std::string_view key, std::string_view defaultValue) const {
    if (auto value = store_.get<std::string>(key)) return std::move(*value);
    return std::string(defaultValue);
}

} // namespace kerb::platform
