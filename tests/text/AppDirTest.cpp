#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "text/AppDir.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AppDir, SeedingCopiesMissingFilesAndKeepsTheUsersOwn) {
    const fs::path root = fs::temp_directory_path() / ("chenglan-seed-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const fs::path installed = root / "share/chenglan/dat";
    fs::create_directories(installed / "help");
    std::ofstream(installed / "meihy.dat") << "installed";
    std::ofstream(installed / "help/mvzs.html") << "help";
    std::ofstream(installed / "set.ini") << "installed";
    fs::permissions(installed / "meihy.dat", fs::perms::owner_read);
    const fs::path app = root / "user";
    fs::create_directories(app / "dat");
    std::ofstream(app / "dat/set.ini") << "mine";

    EXPECT_TRUE(SeedApplicationDirectory(app.string(), installed.string()));
    EXPECT_EQ(ReadAll(app / "dat/meihy.dat"), "installed");
    EXPECT_EQ(ReadAll(app / "dat/help/mvzs.html"), "help");
    EXPECT_EQ(ReadAll(app / "dat/set.ini"), "mine");  // never overwritten
    EXPECT_NE(fs::status(app / "dat/meihy.dat").permissions() & fs::perms::owner_write, fs::perms::none);
    // A missing installed folder seeds nothing and is no error.
    EXPECT_TRUE(SeedApplicationDirectory(app.string(), (root / "nowhere").string()));
    fs::remove_all(root);
}

TEST(AppDir, PortableFolderWinsOnlyWhenItsDatIsWritable) {
    const fs::path root = fs::temp_directory_path() / ("chenglan-app-" + std::to_string(::getpid()));
    fs::create_directories(root / "dat");
    EXPECT_EQ(ApplicationDirectory(root.string()), root.string());
    EXPECT_NE(ApplicationDirectory((root / "elsewhere").string()), (root / "elsewhere").string());
    fs::remove_all(root);
}

}  // namespace
}  // namespace chenglan
