/*
 * Reads a JSON object from its file once, at construction, then works on the copy in memory. Edits
 * only mark that copy as changed; `flushIfChanged` or `save` later passes the whole object, as
 * compact text, to the writer. `replace` is the way to swap in outside text, and it checks that
 * text with the same parser that `load` uses.
 */
#include "platform/stored_object.hpp"

#include <spdlog/spdlog.h>
#include <utility>

namespace kerb::platform {
namespace {

std::optional<Json> parseObject(std::string_view text) {
    auto value = parseJsonBounded(text);
    // Valid JSON of another kind, such as `[1,2]`, is refused too, because every other method
    // looks up keys in an object.
    if (!value || !value->is_object()) return std::nullopt;
    return value;
}

} // namespace

StoredObject::StoredObject(FileSystem& fs, DurableWriter& writer, std::filesystem::path file)
    : fs_(fs), writer_(writer), file_(std::move(file)) {
    load();
}

void StoredObject::load() {
    std::error_code error;
    const auto text = fs_.readFile(file_, error);
    if (!text) {
        // A missing file is an ordinary first start, so it returns before the step that keeps a
        // damaged file.
        if (error == std::errc::no_such_file_or_directory) return;
        spdlog::warn("cannot read {}: {}; starting empty", file_.string(), error.message());
    } else if (isBlank(*text)) {
        return;
    } else if (auto value = parseObject(*text)) {
        data_ = std::move(*value);
        hasFile_ = true;
        return;
    } else {
        spdlog::warn("{} is damaged; it is kept as .damaged and the store starts empty", file_.string());
    }
    // Reached after a failed read or a failed parse; the other branches have returned. `data_` is
    // still the empty object here.
    if (auto kept = keepDamaged(fs_, file_))
        spdlog::error("could not keep the damaged {}: {}", file_.string(), kept.message());
}

bool StoredObject::erase(std::string_view key) {
    const auto it = data_.find(key);
    if (it == data_.end()) return false;
    data_.erase(it);
    changed();
    return true;
}

void StoredObject::clear() {
    data_ = Json::object();
    changed();
}

void StoredObject::changed() {
    changed_ = true;
    // Set before anything is written, so `text` already gives the new content while the write is
    // pending.
    hasFile_ = true;
}

void StoredObject::flushIfChanged() {
    if (changed_) save();
}

void StoredObject::save() {
    changed_ = false;
    hasFile_ = true;
    writer_.submit(file_, dumpCompact(data_));
}

std::string StoredObject::text() const {
    return hasFile_ ? dumpCompact(data_) : std::string();
}

bool StoredObject::replace(std::string_view text) {
    if (isBlank(text)) {
        data_ = Json::object();
        // Drops any unsaved change; otherwise the next flush would write the file again after its
        // removal.
        changed_ = false;
        hasFile_ = false;
        if (auto error = writer_.remove(file_))
            spdlog::error("could not remove {}: {}", file_.string(), error.message());
        return true;
    }
    auto value = parseObject(text);
    if (!value) {
        spdlog::warn("refused to replace {} with text that is not a JSON object", file_.string());
        return false;
    }
    // The old object is given up only after the new text has parsed.
    data_ = std::move(*value);
    save();
    return true;
}

} // namespace kerb::platform
