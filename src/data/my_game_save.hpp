// The key-value save file: named, typed values (text, 32-bit integer, float, boolean, 64-bit integer) kept
// in memory as one JSON object and written whole, as compact JSON, to the save file "youarenoob" in the
// folder "_Save". The live events keep their state here and two offers their purchase flags.
//
// It loads once per run (`LoadData`), or again on request (`ForceLoadData`). A missing or blank file gives
// an empty store; a file that is not a JSON object is kept as "youarenoob.damaged" and the store starts
// empty. Saves before the first load are not written. The state lives in the current world, one per run.
#pragma once

#include "platform/json_io.hpp"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace kerb::data {

template <class T>
concept SaveValue = std::same_as<T, std::string> || std::same_as<T, std::int32_t> || std::same_as<T, float> ||
    std::same_as<T, bool> || std::same_as<T, std::int64_t>;

class MyGameSave {
  public:
    MyGameSave() = delete;

    static constexpr std::string_view fileName = "youarenoob";
    static constexpr std::string_view folderName = "_Save";

    static void LoadData();
    static void ForceLoadData();
    // Hands the whole object to the save file; does nothing before the first load.
    static void SaveData();
    [[nodiscard]] static bool isLoaded();

    // Sets the key (adding it when new), and writes the file when `saveImmediate` is set.
    template <SaveValue T> static void Save(std::string_view key, T value, bool saveImmediate) {
        Set(key, platform::Json(std::move(value)), saveImmediate);
    }
    static void Save(std::string_view key, std::string_view value, bool saveImmediate) {
        Save(key, std::string(value), saveImmediate);
    }
    // The stored value, or the default when the key is absent or holds another type: the empty text,
    // false, or -1 for the numbers.
    template <SaveValue T> [[nodiscard]] static T Load(std::string_view key);
    [[nodiscard]] static bool HasKey(std::string_view key);
    // Removes the key and writes the file, when the key is there.
    static void DeleteKey(std::string_view key);

    // The file's text as the save file gives it back; empty when there is none.
    [[nodiscard]] static std::string FileText();
    // The store replaced by a file's text, checked first: text that is not a JSON object changes nothing
    // and gives false. Blank text empties the store and removes the file.
    static bool ReplaceFileText(std::string_view text);

  private:
    static void Set(std::string_view key, platform::Json value, bool saveImmediate);
    [[nodiscard]] static const platform::Json* Find(std::string_view key);
};

} // namespace kerb::data
