#include "text/AppDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace chenglan {

std::string ExecutableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string ApplicationDirectory(const std::string& executableDir) {
    if (!executableDir.empty()) {
        const std::string dat = executableDir + "/dat";
        std::error_code ec;
        if (std::filesystem::is_directory(dat, ec) && access(dat.c_str(), W_OK) == 0) return executableDir;
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/chenglan";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/chenglan";
}

std::string ApplicationDirectory() { return ApplicationDirectory(ExecutableDirectory()); }

}  // namespace chenglan
