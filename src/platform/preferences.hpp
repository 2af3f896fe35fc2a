// The preferences store: small settings, counters and flags of the game under text keys, in
// `preferences.json` in the data folder. Values are integers, floats or texts; reading a key through
// another type than it was stored with gives the default. Changes reach the disk at the end of the frame
// in which they happen (the app calls `flushIfChanged` once a frame and again on quit); `save` asks for a
// write at once.
#pragma once

#include "platform/stored_object.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kerb::platform {

class Preferences {
  public:
    static constexpr std::string_view fileName = "preferences.json";

    Preferences(FileSystem& fs, DurableWriter& writer, const std::filesystem::path& dataFolder);

    [[nodiscard]] int getInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float getFloat(std::string_view key, float defaultValue = 0) const;
    [[nodiscard]] std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    void setInt(std::string_view key, int value) { store_.set<std::int32_t>(key, value); }
    void setFloat(std::string_view key, float value) { store_.set(key, value); }
    void setString(std::string_view key, std::string_view value) { store_.set(key, std::string(value)); }

    [[nodiscard]] bool hasKey(std::string_view key) const { return store_.has(key); }
    void deleteKey(std::string_view key) { store_.erase(key); }
    void deleteAll() { store_.clear(); }
    void save() { store_.save(); }
    void flushIfChanged() { store_.flushIfChanged(); }

  private:
    StoredObject store_;
};

} // namespace kerb::platform
