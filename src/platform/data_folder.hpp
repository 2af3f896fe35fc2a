// The folder that holds everything the game saves, and the lock that lets one game at a time use it.
// The lock is an advisory lock on a file in the folder, held for the life of the object; the system
// releases it when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace kerb::platform {

class DataFolderError : public std::runtime_error {
  public:
    enum class Kind { InUse, Unusable };
    DataFolderError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    [[nodiscard]] Kind kind() const { return kind_; }

  private:
    Kind kind_;
};

// Reads an environment variable; no value when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
std::optional<std::string> processEnvironment(const char* name);

// The explicit folder when given; else $XDG_DATA_HOME/kerbside when that is an absolute path; else
// $HOME/.local/share/kerbside. Throws DataFolderError (Unusable) when none of them is known.
std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& explicitFolder,
                                        const EnvironmentLookup& environment = processEnvironment);

class DataFolder {
  public:
    // Creates the folder and takes its lock. Throws DataFolderError: InUse with the message
    // "another Kerbside is already using <dir>", or Unusable when the folder or lock cannot be made. A
    // folder that exists but may not be written is used read-only (logged), locked when it holds a lock
    // file.
    explicit DataFolder(std::filesystem::path folder);
    DataFolder(DataFolder&& other) noexcept;
    DataFolder& operator=(DataFolder&& other) noexcept;
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    ~DataFolder();

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
    int lockFd_ = -1;
};

} // namespace kerb::platform
