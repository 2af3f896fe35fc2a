// Captures what the code logs while it lives, for tests that check an error line.
#pragma once

#include <memory>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <string>

namespace kerb::test {

// Swaps the process-wide default logger, so nested captures must end in reverse order: each
// destructor puts back the logger it found.
class LogCapture {
  public:
    LogCapture() : previous_(spdlog::default_logger()) {
        auto sink = std::make_shared<spdlog::sinks::ostream_sink_st>(out_);
        // Level and message only, with no time, so a test can compare the whole text.
        sink->set_pattern("%l %v");
        spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture() { spdlog::set_default_logger(previous_); }

    [[nodiscard]] std::string text() const { return out_.str(); }
    [[nodiscard]] bool has(const std::string& line) const {
        return out_.str().find(line) != std::string::npos;
    }

  private:
    // The sink keeps a reference to this stream, which must outlive its use as default logger.
    std::ostringstream out_;
    std::shared_ptr<spdlog::logger> previous_;
};

} // namespace kerb::test
