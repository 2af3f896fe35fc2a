// The current run's preferences and settings as the services read them: through the world's local stores,
// with the defaults standing in while the app has not set them (a preference then reads as its default and
// a write is dropped).
#pragma once

#include "platform/json_io.hpp"
#include "platform/preferences.hpp"
#include "platform/settings.hpp"

#include <string>
#include <string_view>

namespace kerb::services::stores {

[[nodiscard]] platform::Preferences* Preferences();
[[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0);
void SetInt(std::string_view key, int value);
[[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {});
void SetString(std::string_view key, std::string_view value);
[[nodiscard]] bool HasKey(std::string_view key);

[[nodiscard]] const platform::Settings* Settings();
template <platform::JsonScalar T> [[nodiscard]] T Setting(std::string_view key, T defaultValue) {
    const platform::Settings* s = Settings();
    return s ? s->get<T>(key, std::move(defaultValue)) : defaultValue;
}
[[nodiscard]] std::string SettingText(std::string_view key, std::string_view defaultValue);

} // namespace kerb::services::stores
