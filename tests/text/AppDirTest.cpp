/*
 * Checks how the program picks and fills its data folder. Seeding copies an installed dat tree
 * into a user folder but leaves files the user already has. A folder is used in place when its dat
 * is writable, or when it holds a case store. Otherwise the installed data is seeded into a folder
 * under XDG_DATA_HOME. Each test builds its own tree under the system temp directory, named with
 * the process id so runs in parallel do not collide, and removes it at the end.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "text/AppDir.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

// Opens in binary, so bytes come back unchanged; a file that is missing reads as an empty string,
// which makes the comparison fail rather than throw.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AppDir, SeedingCopiesMissingFilesAndKeepsTheUsersOwn) {
    const fs::path root = fs::temp_directory_path() / ("chenglan-seed-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id left behind, so stale files cannot make
    // the checks pass.
    fs::remove_all(root);
    const fs::path installed = root / "share/chenglan/dat";
    fs::create_directories(installed / "help");
    std::ofstream(installed / "meihy.dat") << "installed";
    std::ofstream(installed / "help/mvzs.html") << "help";
    std::ofstream(installed / "set.ini") << "installed";
    // The installed copy is left owner-read-only; the check after seeding requires the user's copy
    // to be writable, so seeding must not carry that mode over.
    fs::permissions(installed / "meihy.dat", fs::perms::owner_read);
    const fs::path app = root / "user";
    fs::create_directories(app / "dat");
    // A user file already in place proves that seeding skips a name that exists instead of
    // replacing it.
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
    // The elsewhere folder is never created and has no dat, so another directory must be chosen.
    EXPECT_NE(ApplicationDirectory((root / "elsewhere").string()), (root / "elsewhere").string());
    fs::remove_all(root);
}

// A read-only data folder that holds a case store is the user's and is used as it is; one
// without a store holds installed data, which is copied into the user's folder (made with its
// missing parents). Checked by a user who cannot write the folder (the unprivileged one when
// the test runs as root).
TEST(AppDir, AReadOnlyDataFolderIsTheUsersWhenItHoldsAStore) {
    const fs::path root = fs::temp_directory_path() / ("chenglan-ro-" + std::to_string(::getpid()));
    fs::remove_all(root);
    for (const char* portable : {"with-store", "without-store"}) {
        fs::create_directories(root / portable / "dat");
        std::ofstream(root / portable / "dat/meihy.dat") << "installed";
    }
    std::ofstream(root / "with-store/dat/morvel0.dat") << "store";
    const fs::path home = root / "home";
    fs::create_directories(home);
    // Opens root and home to every user, so the child can still walk and create under them after
    // it drops its privileges.
    fs::permissions(root, fs::perms::all);
    fs::permissions(home, fs::perms::all);
    for (const char* dat : {"with-store/dat", "without-store/dat"})
        fs::permissions(root / dat, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The privilege drop happens only in the child; the parent keeps its rights to restore modes
    // and delete the tree.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Under root the group is dropped before the user, because once a process is no longer
        // root it cannot change its group; exit code 2 marks a failed drop.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        ::setenv("XDG_DATA_HOME", (home / "deep/share").c_str(), 1);
        EXPECT_EQ(SeededApplicationDirectory((root / "with-store").string()), (root / "with-store").string());
        const std::string user = (home / "deep/share/chenglan").string();
        EXPECT_EQ(SeededApplicationDirectory((root / "without-store").string()), user);
        EXPECT_EQ(ReadAll(user + "/dat/meihy.dat"), "installed");
        // The child's failures are not seen by the parent's test runner, so the exit status
        // carries them; _exit skips the parent's exit handlers in the child.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // Gives the owner write access back to the read-only dat folders so remove_all can delete the
    // files inside them.
    for (const char* dat : {"with-store/dat", "without-store/dat"}) fs::permissions(root / dat, fs::perms::owner_all);
    fs::remove_all(root);
}

}  // namespace
}  // namespace chenglan
