// The typed save store: the game's offer states, purchase flags and similar records under text keys, in
// `store.json` in the data folder. A value is a text, a 32- or 64-bit integer, a float or a boolean, and
// is read back only as the type it was stored with (an integer also reads as the other integer width when
// it fits). Changes reach the disk at the end of the frame, as with the preferences.
//
// The store also owns the string form in which the game keeps compressed texts: Base64 of GZip.
#pragma once

#include "platform/stored_object.hpp"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kerb::platform {

template <class T>
concept StoreValue = std::same_as<T, std::string> || std::same_as<T, std::int32_t> ||
    std::same_as<T, std::int64_t> || std::same_as<T, float> || std::same_as<T, bool>;

class TypedStore {
  public:
    static constexpr std::string_view fileName = "store.json";
    static constexpr std::size_t decompressLimit = 16 * 1024 * 1024;

    TypedStore(FileSystem& fs, DurableWriter& writer, const std::filesystem::path& dataFolder);

    template <StoreValue T> [[nodiscard]] T get(std::string_view key, T defaultValue) const {
        return store_.get<T>(key).value_or(std::move(defaultValue));
    }
    template <StoreValue T> void set(std::string_view key, T value) { store_.set(key, std::move(value)); }
    [[nodiscard]] bool has(std::string_view key) const { return store_.has(key); }
    void erase(std::string_view key) { store_.erase(key); }
    void flushIfChanged() { store_.flushIfChanged(); }

    // The whole file's text, empty when the store has no file; and the store replaced by such a text,
    // checked before anything changes (blank text empties the store and removes its file).
    [[nodiscard]] std::string fileText() const { return store_.text(); }
    bool replaceFileText(std::string_view text) { return store_.replace(text); }
    [[nodiscard]] const std::filesystem::path& file() const { return store_.file(); }

    static std::string compress(std::string_view text);
    // No value for text that is not Base64 of a whole GZip stream of at most `decompressLimit` bytes.
    static std::optional<std::string> decompress(std::string_view text);

  private:
    StoredObject store_;
};

} // namespace kerb::platform
