#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>

#include "text/AppDir.h"

namespace chenglan {
namespace {

TEST(AppDir, PortableFolderWhenItHoldsAWritableDatElseTheUserDataFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("chenglan_appdir_" + std::to_string(getpid()));
    fs::create_directories(root / "portable" / "dat");
    fs::create_directories(root / "installed");
    const std::string portable = (root / "portable").string();
    const std::string installed = (root / "installed").string();

    const char* oldXdg = getenv("XDG_DATA_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = getenv("HOME") ? getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(ApplicationDirectory(portable), portable);
    EXPECT_EQ(ApplicationDirectory(installed), "/xdg/data/chenglan");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/someone", 1);
    EXPECT_EQ(ApplicationDirectory(installed), "/home/someone/.local/share/chenglan");
    if (geteuid() != 0) {  // root writes anywhere
        fs::permissions(root / "portable" / "dat", fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_EQ(ApplicationDirectory(portable), "/home/someone/.local/share/chenglan");
        fs::permissions(root / "portable" / "dat", fs::perms::owner_write, fs::perm_options::add);
    }
    if (oldXdg) setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    setenv("HOME", savedHome.c_str(), 1);
    fs::remove_all(root);
    EXPECT_FALSE(ExecutableDirectory().empty());
}

}  // namespace
}  // namespace chenglan
