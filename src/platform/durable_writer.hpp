// Writes files without stalling the frame. One background thread replaces files (see `replaceFile`); for
// each path only the newest submitted content is kept, so a store that changes every frame costs one write
// whenever the disk is free. A write that fails is logged and kept, and tried again on the next submit or
// flush; content is dropped only when newer content for the same path replaces it.
#pragma once

#include "platform/file_system.hpp"

#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>

namespace kerb::platform {

enum class WriteMode {
    Background,
    Synchronous, // every submit writes before it returns: for deterministic tests
};

class DurableWriter {
  public:
    explicit DurableWriter(FileSystem& fs, WriteMode mode = WriteMode::Background);
    DurableWriter(const DurableWriter&) = delete;
    DurableWriter& operator=(const DurableWriter&) = delete;
    // Tries once more everything not yet written, and logs what still could not be.
    ~DurableWriter();

    void submit(const std::filesystem::path& file, std::string bytes);
    // Blocks until every submitted content has been tried, failed ones once more. True when all is on
    // disk.
    bool flush();
    // Drops pending content for the path and everything below it, waits for a write to it in progress,
    // then removes it, so that no older write can bring it back.
    std::error_code remove(const std::filesystem::path& path);
    // The error of the newest content for the path when it failed and waits to be tried again.
    [[nodiscard]] std::optional<std::error_code> failure(const std::filesystem::path& file) const;

  private:
    struct Failed {
        std::string bytes;
        std::error_code error;
    };

    void run(std::stop_token stop);
    void drain(std::unique_lock<std::mutex>& lock);
    void retryFailed();

    FileSystem& fs_;
    const WriteMode mode_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable_any settled_;
    std::map<std::filesystem::path, std::string> pending_;
    std::map<std::filesystem::path, Failed> failed_;
    std::optional<std::filesystem::path> inFlight_;
    std::jthread worker_; // last, so that it stops before the state it uses goes
};

} // namespace kerb::platform
