/*
 * A save puts the text in a map and hands it to the durable writer under the same path; a load
 * asks the map first and the disk second, so it finds a text whose write is still pending. Keeping
 * a damaged file aside and removing a folder therefore drop map entries as well, or a later load
 * would bring the old text back.
 */
#include "platform/save_file_manager.hpp"

#include <spdlog/spdlog.h>

namespace kerb::platform {
namespace {

bool within(const std::filesystem::path& file, const std::filesystem::path& folder) {
    return file.parent_path() == folder;
}

} // namespace

SaveFileManager::SaveFileManager(FileSystem& fs, DurableWriter& writer,
                                 const std::filesystem::path& dataFolder)
    : fs_(fs), writer_(writer), root_(dataFolder / "Data") {}

std::filesystem::path SaveFileManager::pathOf(std::string_view folder, std::string_view name) const {
    return root_ / folder / name;
}

void SaveFileManager::save(std::string_view folder, std::string_view name, std::string text) {
    const auto file = pathOf(folder, name);
    // The map gets a copy, because the next line gives the text itself away to the writer.
    saved_.insert_or_assign(file, text);
    writer_.submit(file, std::move(text));
}

std::optional<std::string> SaveFileManager::load(std::string_view folder, std::string_view name) {
    const auto file = pathOf(folder, name);
    if (const auto it = saved_.find(file); it != saved_.end()) return it->second;
    std::error_code error;
    auto text = fs_.readFile(file, error);
    // A missing file is an ordinary empty result. After any other error the file is kept aside, so
    // that the next save does not replace it.
    if (!text && error != std::errc::no_such_file_or_directory) {
        spdlog::warn("cannot read {}: {}", file.string(), error.message());
        keepDamaged(folder, name);
    }
    return text;
}

void SaveFileManager::keepDamaged(std::string_view folder, std::string_view name) {
    const auto file = pathOf(folder, name);
    // A text saved in this run must reach the disk first, or its pending write would land after the rename.
    if (saved_.erase(file) > 0) writer_.flush();
    if (auto error = platform::keepDamaged(fs_, file))
        spdlog::error("could not keep the damaged {}: {}", file.string(), error.message());
}

void SaveFileManager::removeFolder(std::string_view folder) {
    const auto path = root_ / folder;
    std::erase_if(saved_, [&](const auto& entry) { return within(entry.first, path); });
    if (auto error = writer_.remove(path))
        spdlog::error("could not remove {}: {}", path.string(), error.message());
}

} // namespace kerb::platform
