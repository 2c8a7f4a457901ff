/*
 * Runs the make_calendar_tables tool into a fresh temporary directory and checks that each
 * committed .inc file under calendar/tables matches, byte for byte, the file of the same name the
 * tool wrote. It also expects exactly five committed .inc files, so adding or dropping one fails
 * here until the count changes.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The committed tables are exactly what the generator writes today.
TEST(CalendarTables, RegeneratedTablesEqualTheCommittedOnes) {
    namespace fs = std::filesystem;
    // The process id keeps concurrent runs apart, and remove_all clears leftovers from an earlier
    // run that had the same id.
    const fs::path out = fs::path(testing::TempDir()) / ("calendar-tables-check-" + std::to_string(getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    fs::path tool = fs::path(CHENGLAN_BINARY_DIR) / "tools" / "make_calendar_tables";
    // Both paths are quoted so a directory containing spaces stays a single shell argument.
    std::string command = "\"" + tool.string() + "\" \"" + out.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    fs::path committed = fs::path(CHENGLAN_SOURCE_DIR) / "calendar" / "tables";
    int files = 0;
    for (const auto& entry : fs::directory_iterator(committed)) {
        if (entry.path().extension() != ".inc") continue;
        ++files;
        fs::path fresh = out / entry.path().filename();
        ASSERT_TRUE(fs::exists(fresh)) << fresh;
        EXPECT_TRUE(ReadFile(fresh) == ReadFile(entry.path()))
            << entry.path().filename() << " differs from the generator's output; run make_calendar_tables " << committed
            << " and review the change";
    }
    EXPECT_EQ(files, 5);
    fs::remove_all(out);
}

}  // namespace
