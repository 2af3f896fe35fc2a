// The game's settings: the shipped `assets/settings.json`, overridden key by key by `settings.json` in the
// data folder. Both are flat JSON objects. A missing or broken file is logged and leaves the defaults that
// the callers give.
#pragma once

#include "platform/file_system.hpp"
#include "platform/json_io.hpp"

#include <filesystem>
#include <string>
#include <string_view>

namespace kerb::platform {

class Settings {
  public:
    static constexpr std::string_view overrideFileName = "settings.json";
    // The app's own version text, as analytics reports it and the version checks read it.
    static constexpr std::string_view appVersionKey = "appVersion";
    // The app's own identifier in the store, which every store page the game opens names.
    static constexpr std::string_view appIdentifierKey = "appIdentifier";

    Settings(FileSystem& fs, const std::filesystem::path& assetFile, const std::filesystem::path& dataFolder);
    // Settings given directly, for tests and tools.
    explicit Settings(Json values);

    // A number setting reads as a float or double whether written with a fraction or not.
    template <JsonScalar T> [[nodiscard]] T get(std::string_view key, T defaultValue) const {
        const auto it = values_.find(key);
        if (it == values_.end()) return defaultValue;
        if constexpr (std::is_floating_point_v<T>) {
            if (it->is_number()) return it->template get<T>();
        }
        return jsonAs<T>(*it).value_or(std::move(defaultValue));
    }
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue) const {
        return get<std::string>(key, std::string(defaultValue));
    }
    [[nodiscard]] bool has(std::string_view key) const { return values_.contains(key); }

  private:
    Json values_ = Json::object();
};

} // namespace kerb::platform
