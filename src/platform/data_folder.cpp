#include "platform/data_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

namespace kerb::platform {
namespace {

constexpr const char* lockFileName = ".lock";

std::optional<std::string> nonEmpty(const EnvironmentLookup& environment, const char* name) {
    auto value = environment(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

} // namespace

std::optional<std::string> processEnvironment(const char* name) {
    if (const char* value = std::getenv(name)) return std::string(value);
    return std::nullopt;
}

std::filesystem::path resolveDataFolder(const std::optional<std::filesystem::path>& explicitFolder,
                                        const EnvironmentLookup& environment) {
    if (explicitFolder && !explicitFolder->empty()) return *explicitFolder;
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory convention says.
    if (auto xdg = nonEmpty(environment, "XDG_DATA_HOME"); xdg && std::filesystem::path(*xdg).is_absolute())
        return std::filesystem::path(*xdg) / "kerbside";
    if (auto home = nonEmpty(environment, "HOME"))
        return std::filesystem::path(*home) / ".local/share/kerbside";
    throw DataFolderError(DataFolderError::Kind::Unusable,
                          "no data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
}

DataFolder::DataFolder(std::filesystem::path folder) : path_(std::move(folder)) {
    std::error_code error;
    std::filesystem::create_directories(path_, error);
    if (error)
        throw DataFolderError(
            DataFolderError::Kind::Unusable,
            fmt::format("cannot create the data folder {}: {}", path_.string(), error.message()));
    const std::filesystem::path lockFile = path_ / lockFileName;
    lockFd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (lockFd_ < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A folder the game may only read is still played; what it cannot save is logged as it goes. The
        // lock is taken on the lock file opened for reading, or, when there is none, not at all: a game
        // that cannot write cannot spoil another's saves.
        spdlog::warn("the data folder {} cannot be written ({}); the game plays, but saves nothing",
                     path_.string(), std::strerror(errno));
        lockFd_ = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
        if (lockFd_ < 0) return;
    }
    if (lockFd_ < 0)
        throw DataFolderError(DataFolderError::Kind::Unusable,
                              fmt::format("cannot open {}: {}", lockFile.string(), std::strerror(errno)));
    if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const int cause = errno;
        ::close(lockFd_);
        lockFd_ = -1;
        if (cause == EWOULDBLOCK)
            throw DataFolderError(DataFolderError::Kind::InUse,
                                  fmt::format("another Kerbside is already using {}", path_.string()));
        throw DataFolderError(DataFolderError::Kind::Unusable,
                              fmt::format("cannot lock {}: {}", lockFile.string(), std::strerror(cause)));
    }
}

DataFolder::DataFolder(DataFolder&& other) noexcept
    : path_(std::move(other.path_)), lockFd_(std::exchange(other.lockFd_, -1)) {}

DataFolder& DataFolder::operator=(DataFolder&& other) noexcept {
    if (this != &other) {
        if (lockFd_ >= 0) ::close(lockFd_);
        path_ = std::move(other.path_);
        lockFd_ = std::exchange(other.lockFd_, -1);
    }
    return *this;
}

// Closing the descriptor releases the lock.
DataFolder::~DataFolder() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

} // namespace kerb::platform
