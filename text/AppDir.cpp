/*
 * Finds the folder that holds the program's data. The running executable's folder is found through
 * /proc/self/exe, and that folder is kept when its dat/ is writable or holds dat/morvel0.dat.
 * Otherwise the per-user folder under $XDG_DATA_HOME or ~/.local/share is used. When that per-user
 * folder is chosen, SeededApplicationDirectory copies in the files it lacks from the installed
 * data, and the no-argument ApplicationDirectory chains all three steps.
 */
#include "text/AppDir.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace chenglan {

std::string ExecutableDirectory() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When read_symlink fails, for example because /proc is absent, the result is empty, and
    // ApplicationDirectory then skips the executable folder altogether.
    return ec ? std::string() : exe.parent_path().string();
}

std::string ApplicationDirectory(const std::string& executableDir) {
    if (!executableDir.empty()) {
        const std::string dat = executableDir + "/dat";
        std::error_code ec;
        if (std::filesystem::is_directory(dat, ec) &&
            (access(dat.c_str(), W_OK) == 0 || std::filesystem::is_regular_file(dat + "/morvel0.dat", ec)))
            return executableDir;
    }
    // Only an absolute XDG_DATA_HOME counts; an empty or relative one falls through to HOME. With
    // XDG_DATA_HOME=/d the result is /d/chenglan.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/chenglan";
    const char* home = std::getenv("HOME");
    // With HOME unset this yields "/.local/share/chenglan".
    return std::string(home ? home : "") + "/.local/share/chenglan";
}

bool SeedApplicationDirectory(const std::string& appDir, const std::string& installedDat) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target = fs::path(appDir) / "dat";
    fs::create_directories(target, ec);
    const bool made = !ec;
    // When there is nothing to copy from, the result only tells whether appDir/dat exists.
    if (!fs::is_directory(installedDat, ec)) return made;
    bool ok = made;
    for (auto it = fs::recursive_directory_iterator(installedDat, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // An entry such as installedDat/a/b.txt maps to appDir/dat/a/b.txt.
        const fs::path to = target / fs::relative(it->path(), installedDat, ec);
        if (it->is_directory(ec)) {
            fs::create_directories(to, ec);
        } else if (!fs::exists(to, ec)) {
            fs::create_directories(to.parent_path(), ec);
            fs::copy_file(it->path(), to, ec);
            // Installed files are read-only; the user's copies must be writable.
            fs::permissions(to, fs::perms::owner_write, fs::perm_options::add, ec);
        }
        if (ec) ok = false;
        // Clearing the error keeps the walk going after a failed entry; only a failed increment
        // ends the loop early.
        ec.clear();
    }
    return ok;
}

std::string SeededApplicationDirectory(const std::string& executableDir) {
    const std::string appDir = ApplicationDirectory(executableDir);
    // Nothing is copied when the executable folder itself is used or is unknown.
    if (executableDir.empty() || appDir == executableDir) return appDir;
    std::error_code ec;
    const std::string installed = executableDir + "/../share/chenglan/dat";
    // A failed seed is not reported; the directory is returned all the same.
    SeedApplicationDirectory(appDir, std::filesystem::is_directory(installed, ec) ? installed : executableDir + "/dat");
    return appDir;
}

std::string ApplicationDirectory() { return SeededApplicationDirectory(ExecutableDirectory()); }

}  // namespace chenglan
