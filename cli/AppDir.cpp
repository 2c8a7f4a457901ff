#include "cli/AppDir.h"

#include <unistd.h>

namespace chenglan::cli {

std::string ApplicationDir() {
    // <filesystem> pulls in <chrono>, which does not compile with the GBK execution character set.
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return ".";
    std::string path(buffer, static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace chenglan::cli
