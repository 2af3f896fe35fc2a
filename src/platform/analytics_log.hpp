// The local analytics' record: JSON Lines in the data folder's `analytics/` folder, one object a line, each
// stamped with the world's wall clock. The newest lines are in `events.jsonl`; when the next line would take
// it past its bound the file becomes `events.1.jsonl` (replacing the older one) and a new file begins, so
// the folder never holds much more than twice the bound. Lines are kept in memory and handed to the durable
// writer at the end of each frame in which some were added, so a file is always whole; a line that alone is
// larger than the bound is dropped and logged. Switched off, it writes nothing at all.
#pragma once

#include "engine/core/world.hpp"
#include "platform/durable_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/json_io.hpp"
#include "platform/settings.hpp"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace kerb::platform {

struct AnalyticsLogOptions {
    bool enabled = true;
    std::size_t maxFileBytes = 1U << 20U;

    // From the settings "analyticsEnabled" and "analyticsMaxFileKilobytes".
    static AnalyticsLogOptions From(const Settings& settings);
};

class AnalyticsLog {
  public:
    static constexpr std::string_view folderName = "analytics";
    static constexpr std::string_view currentName = "events.jsonl";
    static constexpr std::string_view previousName = "events.1.jsonl";

    // Reads the current file to go on from it.
    AnalyticsLog(engine::World& world, FileSystem& fs, DurableWriter& writer,
                 const std::filesystem::path& dataFolder, AnalyticsLogOptions options);
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;
    // Hands over what the last frame added.
    ~AnalyticsLog();

    [[nodiscard]] bool enabled() const { return options_.enabled; }
    // Writes `fields` after a "time" member (UTC, milliseconds, ISO 8601).
    void write(const Json& fields);
    // Hands the lines to the writer when some were added since the last hand-over.
    void flush();

    [[nodiscard]] std::filesystem::path currentFile() const { return folder_ / currentName; }
    [[nodiscard]] std::filesystem::path previousFile() const { return folder_ / previousName; }

  private:
    struct Hook {
        AnalyticsLog* log = nullptr;
    };

    engine::World& world_;
    DurableWriter& writer_;
    std::filesystem::path folder_;
    AnalyticsLogOptions options_;
    std::string lines_;
    bool changed_ = false;
    std::shared_ptr<Hook> hook_;
};

// "2024-03-05T14:07:09.000Z".
[[nodiscard]] std::string isoUtc(std::int64_t unixMillis);

} // namespace kerb::platform
