// One flat JSON object kept in memory and mirrored to one file: the common body of the preferences and the
// typed store. Changes stay in memory until `flushIfChanged` (once a frame) or `save` hands the whole object
// to the durable writer. A file that cannot be read or parsed is kept as NAME.damaged and the object starts
// empty.
#pragma once

#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/json_io.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kerb::platform {

class StoredObject {
  public:
    // Reads the file now.
    StoredObject(FileSystem& fs, DurableWriter& writer, std::filesystem::path file);

    template <JsonScalar T> [[nodiscard]] std::optional<T> get(std::string_view key) const {
        return memberAs<T>(data_, key);
    }
    template <JsonScalar T> void set(std::string_view key, T value) {
        if constexpr (std::same_as<T, float>)
            data_[std::string(key)] = widenShortest(value);
        else
            data_[std::string(key)] = std::move(value);
        changed();
    }
    [[nodiscard]] bool has(std::string_view key) const { return data_.contains(key); }
    // True when the key was there.
    bool erase(std::string_view key);
    void clear();

    // Hands the object to the writer when it changed since the last hand-over.
    void flushIfChanged();
    // Hands the object to the writer now.
    void save();

    // The text the file holds once pending writes are done; empty when there is no file.
    [[nodiscard]] std::string text() const;
    // Replaces the whole object by the text of a file, checked first: text that is not a JSON object
    // changes nothing and gives false. Blank text empties the object and removes the file.
    bool replace(std::string_view text);

    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

  private:
    void load();
    void changed();

    FileSystem& fs_;
    DurableWriter& writer_;
    std::filesystem::path file_;
    Json data_ = Json::object();
    bool changed_ = false;
    bool hasFile_ = false; // the file exists, or will once the writer is done
};

} // namespace kerb::platform
