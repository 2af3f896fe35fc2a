// Named save files in folders under `Data/` in the data folder, such as `Data/_Save/youarenoob`. Each file
// holds the text exactly as given and is written through the durable writer; a load sees the newest text
// saved in this run even before it has reached the disk.
#pragma once

#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kerb::platform {

class SaveFileManager {
  public:
    SaveFileManager(FileSystem& fs, DurableWriter& writer, const std::filesystem::path& dataFolder);

    void save(std::string_view folder, std::string_view name, std::string text);
    // No value when the file is missing or cannot be read (an unreadable file is kept as .damaged).
    [[nodiscard]] std::optional<std::string> load(std::string_view folder, std::string_view name);
    // For a caller that found the text unusable: keeps the file as NAME.damaged before a save replaces it.
    void keepDamaged(std::string_view folder, std::string_view name);
    // Removes a folder with every file in it.
    void removeFolder(std::string_view folder);

    [[nodiscard]] std::filesystem::path pathOf(std::string_view folder, std::string_view name) const;

  private:
    FileSystem& fs_;
    DurableWriter& writer_;
    std::filesystem::path root_;
    std::map<std::filesystem::path, std::string> saved_; // texts saved in this run
};

} // namespace kerb::platform
