/*
 * Keeps the whole current file as text in memory and hands complete files to the durable writer.
 * The constructor loads what an earlier run left, `write` appends to that text, and the
 * end-of-frame hook calls `flush`. `changed_` links the last two, so a frame without new lines
 * submits nothing.
 */
#include "platform/analytics_log.hpp"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace kerb::platform {

AnalyticsLogOptions AnalyticsLogOptions::From(const Settings& settings) {
    AnalyticsLogOptions o;
    o.enabled = settings.get<bool>("analyticsEnabled", o.enabled);
    const auto kilobytes = settings.get<std::int64_t>("analyticsMaxFileKilobytes",
                                                      static_cast<std::int64_t>(o.maxFileBytes / 1024));
    // A setting of 0 or less becomes 1 kilobyte, so the cast to an unsigned size never sees a
    // negative number.
    o.maxFileBytes = static_cast<std::size_t>(std::max<std::int64_t>(kilobytes, 1)) * 1024;
    return o;
}

std::string isoUtc(std::int64_t unixMillis) {
    using namespace std::chrono;
    const sys_time<milliseconds> t{milliseconds(unixMillis)};
    // Rounds down rather than towards zero, so the time of day stays non-negative before 1970: -1
    // gives 1969-12-31T23:59:59.999Z.
    const auto day = floor<days>(t);
    const year_month_day date{day};
    const hh_mm_ss time{t - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       time.hours().count(), time.minutes().count(), time.seconds().count(),
                       time.subseconds().count());
}

AnalyticsLog::AnalyticsLog(engine::World& world, FileSystem& fs, DurableWriter& writer,
                           const std::filesystem::path& dataFolder, AnalyticsLogOptions options)
    : world_(world), writer_(writer), folder_(dataFolder / folderName), options_(options),
      hook_(std::make_shared<Hook>(Hook{this})) {
    if (!options_.enabled) return;
    std::error_code error;
    if (auto text = fs.readFile(currentFile(), error)) {
        lines_ = std::move(*text);
        // A file cut short ends in the middle of a line; the next line starts on its own.
        if (!lines_.empty() && lines_.back() != '\n') lines_ += '\n';
    } else if (error && error != std::errc::no_such_file_or_directory) {
        spdlog::warn("analytics: cannot read {}: {}; starting a new file", currentFile().string(),
                     error.message());
    }
    // The callback holds the hook weakly because it may outlive this log; once `hook_` is gone it
    // does nothing.
    world.onPhase(
        engine::Phase::EndOfFrame,
        [weak = std::weak_ptr<Hook>(hook_)] {
            if (const auto hook = weak.lock()) hook->log->flush();
        },
        1000);
}

AnalyticsLog::~AnalyticsLog() {
    // `writer_` is a reference, so the writer must outlive this log.
    flush();
}

void AnalyticsLog::write(const Json& fields) {
    if (!options_.enabled) return;
    Json line = Json::object();
    line["time"] = isoUtc(world_.wallClock().nowUnixMillis());
    // A field that is itself named "time" replaces the stamp.
    for (const auto& [key, value] : fields.items())
        line[key] = value;
    std::string text = dumpCompact(line);
    text += '\n';
    if (text.size() > options_.maxFileBytes) {
        spdlog::error("analytics: a line of {} bytes is over the file bound of {}; dropped", text.size(),
                      options_.maxFileBytes);
        return;
    }
    // A line that fills the file exactly to the bound still fits. The exchange hands over the old
    // text and leaves `lines_` empty for the new file.
    if (lines_.size() + text.size() > options_.maxFileBytes) {
        writer_.submit(previousFile(), std::exchange(lines_, {}));
        changed_ = true;
    }
    lines_ += text;
    changed_ = true;
}

void AnalyticsLog::flush() {
    if (!changed_) return;
    changed_ = false;
    // Submits the full text, not just the added lines, and keeps `lines_` for later frames to
    // extend.
    writer_.submit(currentFile(), lines_);
}

} // namespace kerb::platform
