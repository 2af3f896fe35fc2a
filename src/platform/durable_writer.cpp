/*
 * Keeps the newest bytes for each path in `pending_` and writes them through `replaceFile`.
 * `submit` queues content and `drain` writes it, on the worker in `run` or, in synchronous mode,
 * on the calling thread. Failed content waits in `failed_` until `retryFailed` queues it again on
 * the next `submit`, `flush` or destruction. While the worker lives, `mutex_` guards both maps and
 * `inFlight_`, and `settled_` signals the end of each write to `flush` and `remove`.
 */
#include "platform/durable_writer.hpp"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace kerb::platform {
namespace {

// Compares whole path components, so "saves/a" is within "saves" but "saves2/a" is not; a path is
// within itself.
bool isWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    const auto [rootEnd, pathEnd] = std::ranges::mismatch(root, path);
    return rootEnd == root.end();
}

} // namespace

DurableWriter::DurableWriter(FileSystem& fs, WriteMode mode) : fs_(fs), mode_(mode) {
    if (mode_ == WriteMode::Background) worker_ = std::jthread([this](std::stop_token stop) { run(stop); });
}

DurableWriter::~DurableWriter() {
    {
        std::unique_lock lock(mutex_);
        retryFailed();
        if (mode_ == WriteMode::Synchronous) drain(lock);
    }
    // The worker writes what is pending before it stops.
    if (worker_.joinable()) {
        worker_.request_stop();
        worker_.join();
    }
    // The worker has been joined, so `failed_` can be read without the lock.
    for (const auto& [file, failed] : failed_)
        spdlog::error("{} was not saved: {}", file.string(), failed.error.message());
}

void DurableWriter::submit(const std::filesystem::path& file, std::string bytes) {
    std::unique_lock lock(mutex_);
    failed_.erase(file);
    pending_.insert_or_assign(file, std::move(bytes));
    retryFailed();
    if (mode_ == WriteMode::Synchronous)
        drain(lock);
    else
        wake_.notify_one();
}

bool DurableWriter::flush() {
    std::unique_lock lock(mutex_);
    retryFailed();
    if (mode_ == WriteMode::Synchronous) {
        drain(lock);
    } else {
        wake_.notify_one();
        // An entry being written has already left `pending_`, so an empty queue alone would end
        // the wait before the last write does.
        settled_.wait(lock, [this] { return pending_.empty() && !inFlight_; });
    }
    return failed_.empty();
}

std::error_code DurableWriter::remove(const std::filesystem::path& path) {
    std::unique_lock lock(mutex_);
    std::erase_if(pending_, [&](const auto& entry) { return isWithin(entry.first, path); });
    std::erase_if(failed_, [&](const auto& entry) { return isWithin(entry.first, path); });
    // Waiting releases the lock, which the worker needs to reset `inFlight_`. The lock is then
    // held through the removal, so the worker can take no new entry meanwhile.
    settled_.wait(lock, [&] { return !inFlight_ || !isWithin(*inFlight_, path); });
    return fs_.remove(path);
}

std::optional<std::error_code> DurableWriter::failure(const std::filesystem::path& file) const {
    const std::scoped_lock lock(mutex_);
    const auto it = failed_.find(file);
    if (it == failed_.end()) return std::nullopt;
    return it->second.error;
}

void DurableWriter::run(std::stop_token stop) {
    std::unique_lock lock(mutex_);
    while (true) {
        // Pending content is written even after the stop request, so that quitting loses nothing.
        wake_.wait(lock, stop, [this] { return !pending_.empty(); });
        drain(lock);
        if (stop.stop_requested()) return;
    }
}

// Writes pending content until none is left, with the lock released during each write.
void DurableWriter::drain(std::unique_lock<std::mutex>& lock) {
    while (!pending_.empty()) {
        // Once out of the map, the bytes cannot change during the unlocked write; a submit for the
        // same path makes a new entry for a later pass.
        auto entry = pending_.extract(pending_.begin());
        inFlight_ = entry.key();
        lock.unlock();
        const std::error_code error = replaceFile(fs_, entry.key(), entry.mapped());
        lock.lock();
        inFlight_.reset();
        if (error) {
            spdlog::warn("could not save {}: {}; it will be tried again", entry.key().string(),
                         error.message());
            // Failed content does not go straight back to `pending_`, or this loop would spin for
            // as long as the disk refuses it.
            if (!pending_.contains(entry.key()))
                failed_.insert_or_assign(entry.key(), Failed{std::move(entry.mapped()), error});
        }
        settled_.notify_all();
    }
}

// Moves failed content back to the queue unless newer content for its path is already there.
void DurableWriter::retryFailed() {
    for (auto& [file, failed] : failed_)
        pending_.try_emplace(file, std::move(failed.bytes));
    failed_.clear();
}

} // namespace kerb::platform
