/*
 * Picks the assets folder: the given path unchecked, else the installed one if it is a directory,
 * else the compiled-in or relative one.
 */
#include "app/paths.hpp"

#include <system_error>
#include <unistd.h>

namespace kerb::app {

namespace {
// Linux links /proc/self/exe to the running binary; if it cannot be read, the working directory
// stands in.
std::filesystem::path executableDir() {
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : self.parent_path();
}
} // namespace

std::filesystem::path findAssets(const std::optional<std::filesystem::path>& given) {
    if (given) return *given;
    const auto installed = executableDir() / ".." / "share" / "kerbside" / "assets";
    std::error_code ec;
    // Resolves the "..", so /usr/bin/../share becomes /usr/share.
    if (std::filesystem::is_directory(installed, ec)) return std::filesystem::weakly_canonical(installed, ec);
#ifdef KERB_SOURCE_ASSETS
    return KERB_SOURCE_ASSETS;
#else
    return "assets";
#endif
}

} // namespace kerb::app
