/*
 * Carries out the file operations with POSIX calls and the standard library, and reports failures
 * as error codes rather than exceptions. `PosixFileSystem` does the real work, while
 * `FaultyFileSystem` counts calls by kind and asks `injected` whether to fail one before passing
 * it on; files it opens are wrapped in `FaultyFile`, so that writes and syncs go through the same
 * rules. On top of either, `replaceFile` and `keepDamaged` combine the single steps into changes
 * that last through a crash, and their order of steps matters.
 */
#include "platform/file_system.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace kerb::platform {
namespace {

// Must be called straight after the failed call, because any later library call may change
// `errno`.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

// Closes on destruction, so that no path leaks a descriptor.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    // A copy would close the same number twice, and by then it could belong to another open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    [[nodiscard]] int get() const { return fd_; }
    [[nodiscard]] bool valid() const { return fd_ >= 0; }

  private:
    int fd_;
};

class PosixFile final : public WritableFile {
  public:
    explicit PosixFile(int fd) : fd_(fd) {}

    std::error_code write(std::string_view bytes) override {
        while (!bytes.empty()) {
            // The kernel may take fewer bytes than offered. If it takes 6 of 10, the next pass
            // offers the remaining 4.
            const ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
            if (n < 0) {
                // A signal interrupted the call before anything was written, so the same bytes are
                // offered again.
                if (errno == EINTR) continue;
                return lastError();
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return {};
    }

    // A successful write may have reached only the system's cache; `fsync` waits until the data is
    // handed to the device.
    std::error_code sync() override { return ::fsync(fd_.get()) == 0 ? std::error_code{} : lastError(); }

  private:
    Descriptor fd_;
};

// The enumerator's value is the array position, so `fileOpCount` has to grow with `FileOp`.
std::size_t index(FileOp op) {
    return static_cast<std::size_t>(op);
}

} // namespace

// Refers back to the file system that opened it for its counters and rules, so it must not outlive
// that object.
class FaultyFile final : public WritableFile {
  public:
    FaultyFile(FaultyFileSystem& owner, std::unique_ptr<WritableFile> inner)
        : owner_(owner), inner_(std::move(inner)) {}

    std::error_code write(std::string_view bytes) override {
        // Of 5 bytes, a failing write passes on the first 2; the injected error is returned
        // whatever the inner write gives.
        if (auto error = owner_.injected(FileOp::Write)) {
            (void)inner_->write(bytes.substr(0, bytes.size() / 2));
            return error;
        }
        return inner_->write(bytes);
    }

    std::error_code sync() override {
        if (auto error = owner_.injected(FileOp::Sync)) return error;
        return inner_->sync();
    }

  private:
    FaultyFileSystem& owner_;
    std::unique_ptr<WritableFile> inner_;
};

std::optional<std::string> PosixFileSystem::readFile(const std::filesystem::path& file,
                                                     std::error_code& error) {
    error.clear();
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd.valid()) {
        error = lastError();
        return std::nullopt;
    }
    std::string text;
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = lastError();
            return std::nullopt;
        }
        // Zero bytes read means the end of the file, so an empty file gives an empty string and
        // not a missing value.
        if (n == 0) return text;
        text.append(buffer, static_cast<std::size_t>(n));
    }
}

bool PosixFileSystem::exists(const std::filesystem::path& path) {
    // A path that cannot be examined, for example for lack of permission, counts as not existing.
    std::error_code ignored;
    return std::filesystem::exists(path, ignored);
}

std::error_code PosixFileSystem::makeDirs(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return error;
}

std::unique_ptr<WritableFile> PosixFileSystem::open(const std::filesystem::path& file,
                                                    std::error_code& error) {
    error.clear();
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = lastError();
        return nullptr;
    }
    return std::make_unique<PosixFile>(fd);
}

std::error_code PosixFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : lastError();
}

std::error_code PosixFileSystem::remove(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
    return error;
}

std::error_code PosixFileSystem::syncFolder(const std::filesystem::path& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.valid()) return lastError();
    return ::fsync(fd.get()) == 0 ? std::error_code{} : lastError();
}

void FaultyFileSystem::failNth(FileOp op, int n, std::errc error) {
    const std::scoped_lock lock(mutex_);
    // Counts from the calls already made: after 3 calls, n = 2 sets `failAt` to 5, and the call
    // after the next one fails. It replaces an earlier rule for the same operation.
    rules_[index(op)] = Rule{.failAt = calls_[index(op)] + n, .always = false, .error = error};
}

void FaultyFileSystem::failAlways(FileOp op, std::errc error) {
    const std::scoped_lock lock(mutex_);
    rules_[index(op)] = Rule{.failAt = 0, .always = true, .error = error};
}

void FaultyFileSystem::heal() {
    const std::scoped_lock lock(mutex_);
    // Clears the rules but keeps the call counts.
    rules_ = {};
}

int FaultyFileSystem::calls(FileOp op) const {
    const std::scoped_lock lock(mutex_);
    return calls_[index(op)];
}

std::error_code FaultyFileSystem::injected(FileOp op) {
    const std::scoped_lock lock(mutex_);
    // Counting comes before the check, so call numbers start at 1 and a `failAt` of 0 matches
    // none. Calls that are made to fail count too.
    const int call = ++calls_[index(op)];
    const Rule& rule = rules_[index(op)];
    if (rule.always || rule.failAt == call) return std::make_error_code(rule.error);
    return {};
}

std::optional<std::string> FaultyFileSystem::readFile(const std::filesystem::path& file,
                                                      std::error_code& error) {
    if ((error = injected(FileOp::Read))) return std::nullopt;
    return inner_.readFile(file, error);
}

bool FaultyFileSystem::exists(const std::filesystem::path& path) {
    // Has no `FileOp` of its own, so it is neither counted nor failed.
    return inner_.exists(path);
}

std::error_code FaultyFileSystem::makeDirs(const std::filesystem::path& folder) {
    if (auto error = injected(FileOp::MakeDirs)) return error;
    return inner_.makeDirs(folder);
}

std::unique_ptr<WritableFile> FaultyFileSystem::open(const std::filesystem::path& file,
                                                     std::error_code& error) {
    if ((error = injected(FileOp::Open))) return nullptr;
    auto inner = inner_.open(file, error);
    if (!inner) return nullptr;
    return std::make_unique<FaultyFile>(*this, std::move(inner));
}

std::error_code FaultyFileSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (auto error = injected(FileOp::Rename)) return error;
    return inner_.rename(from, to);
}

std::error_code FaultyFileSystem::remove(const std::filesystem::path& path) {
    if (auto error = injected(FileOp::Remove)) return error;
    return inner_.remove(path);
}

std::error_code FaultyFileSystem::syncFolder(const std::filesystem::path& folder) {
    if (auto error = injected(FileOp::SyncFolder)) return error;
    return inner_.syncFolder(folder);
}

std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix) {
    std::filesystem::path out = file;
    // `+=` appends to the name without a separator, and the old extension stays: "a.json" becomes
    // "a.json.tmp".
    out += suffix;
    return out;
}

// The temporary name depends only on the target, so two replacements of the same file must not
// overlap.
std::error_code replaceFile(FileSystem& fs, const std::filesystem::path& file, std::string_view bytes) {
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    if (auto error = fs.makeDirs(folder)) return error;
    const std::filesystem::path temporary = withSuffix(file, ".tmp");
    std::error_code error;
    {
        const auto out = fs.open(temporary, error);
        if (!out) return error;
        // The content is synced before the rename; otherwise a crash could leave the new name on a
        // file whose data never reached the disk. The end of this block closes the file.
        if (!(error = out->write(bytes))) error = out->sync();
    }
    if (!error) error = fs.rename(temporary, file);
    if (error) {
        (void)fs.remove(temporary);
        return error;
    }
    // An error here is returned although the new content already stands under its name; only its
    // lasting through a crash is uncertain.
    return fs.syncFolder(folder);
}

std::error_code keepDamaged(FileSystem& fs, const std::filesystem::path& file) {
    if (auto error = fs.rename(file, withSuffix(file, ".damaged"))) return error;
    return fs.syncFolder(file.has_parent_path() ? file.parent_path() : ".");
}

} // namespace kerb::platform
