// The few file operations the stores need, behind an interface so that tests can fail any one of them.
// `replaceFile` is the only way a store writes: the new content goes to NAME.tmp, is synced, renamed over
// NAME and the folder is synced, so a crash at any moment leaves either the old or the new file whole.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace kerb::platform {

enum class FileOp { Read, Open, Write, Sync, Rename, Remove, MakeDirs, SyncFolder };
inline constexpr std::size_t fileOpCount = 8;

// A file open for writing; closed when destroyed.
class WritableFile {
  public:
    virtual ~WritableFile() = default;
    virtual std::error_code write(std::string_view bytes) = 0;
    virtual std::error_code sync() = 0;
};

class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // The whole file, or no value with `error` set (std::errc::no_such_file_or_directory when missing).
    virtual std::optional<std::string> readFile(const std::filesystem::path& file,
                                                std::error_code& error) = 0;
    virtual bool exists(const std::filesystem::path& path) = 0;
    virtual std::error_code makeDirs(const std::filesystem::path& folder) = 0;
    // Creates or truncates the file.
    virtual std::unique_ptr<WritableFile> open(const std::filesystem::path& file, std::error_code& error) = 0;
    // Replaces `to` when it exists.
    virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // A file, or a folder with everything in it; a missing path is no error.
    virtual std::error_code remove(const std::filesystem::path& path) = 0;
    virtual std::error_code syncFolder(const std::filesystem::path& folder) = 0;
};

class PosixFileSystem final : public FileSystem {
  public:
    std::optional<std::string> readFile(const std::filesystem::path& file, std::error_code& error) override;
    bool exists(const std::filesystem::path& path) override;
    std::error_code makeDirs(const std::filesystem::path& folder) override;
    std::unique_ptr<WritableFile> open(const std::filesystem::path& file, std::error_code& error) override;
    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code remove(const std::filesystem::path& path) override;
    std::error_code syncFolder(const std::filesystem::path& folder) override;
};

// Passes every call to another file system, except the calls it was told to fail. A failed write still
// writes the first half of its bytes, as a full disk or a crash would. Safe to use from several threads.
class FaultyFileSystem final : public FileSystem {
  public:
    explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

    // The nth call of that kind from now on (1 = the next one) fails with `error`.
    void failNth(FileOp op, int n, std::errc error = std::errc::io_error);
    // Every call of that kind fails until `heal`.
    void failAlways(FileOp op, std::errc error = std::errc::io_error);
    void heal();
    [[nodiscard]] int calls(FileOp op) const;

    std::optional<std::string> readFile(const std::filesystem::path& file, std::error_code& error) override;
    bool exists(const std::filesystem::path& path) override;
    std::error_code makeDirs(const std::filesystem::path& folder) override;
    std::unique_ptr<WritableFile> open(const std::filesystem::path& file, std::error_code& error) override;
    std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    std::error_code remove(const std::filesystem::path& path) override;
    std::error_code syncFolder(const std::filesystem::path& folder) override;

  private:
    friend class FaultyFile;
    // Counts the call and gives the error it is to fail with, if any.
    std::error_code injected(FileOp op);

    struct Rule {
        int failAt = 0; // call number that fails; 0 for none
        bool always = false;
        std::errc error = std::errc::io_error;
    };
    FileSystem& inner_;
    mutable std::mutex mutex_;
    std::array<int, fileOpCount> calls_{};
    std::array<Rule, fileOpCount> rules_{};
};

// NAME with a suffix appended, such as NAME.tmp.
std::filesystem::path withSuffix(const std::filesystem::path& file, std::string_view suffix);

// Writes NAME.tmp, syncs it, renames it over NAME and syncs the folder, creating the folder first.
std::error_code replaceFile(FileSystem& fs, const std::filesystem::path& file, std::string_view bytes);

// Keeps a file that could not be read as NAME.damaged (replacing an older one), so that nothing written
// later destroys it.
std::error_code keepDamaged(FileSystem& fs, const std::filesystem::path& file);

} // namespace kerb::platform
