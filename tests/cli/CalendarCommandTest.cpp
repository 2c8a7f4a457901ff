/*
 * Runs the built chenglan-cli calendar subcommands through the shell and checks each run's exit
 * status, standard output and standard error byte for byte. Cli builds a command line that sends
 * each stream to its own file in a per-process temporary folder, runs it with std::system, reads
 * both files back through Slurp and removes the folder before returning. Expected texts are u8
 * literals, turned into plain UTF-8 strings by U so they compare directly with the program's
 * output. The cases cover day, lunar, month, terms and month-starts, refusals that exit 1 and
 * usage errors that exit 2.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "text/Gbk.h"

namespace {

// exit is the child's exit code, or -1 when the shell did not end normally, for instance when a
// signal killed it.
struct Result {
    int exit;
    std::string out;  // UTF-8
    std::string err;
};

// Reads in binary so carriage returns and multibyte characters reach the comparison unchanged; a
// file that cannot be opened yields an empty string.
std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Result Cli(const std::string& arguments) {
    namespace fs = std::filesystem;
    // One folder per test process: ctest runs the cases of this file side by side.
    const fs::path dir = fs::path(testing::TempDir()) / ("cli-calendar-test-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // Only the binary's path is quoted, so a build folder with spaces still works; the arguments
    // go in unquoted and the shell splits them into words as it would for a user. The macro is a
    // string literal joined to its neighbours at compile time.
    std::string command = "\"" CHENGLAN_BINARY_DIR "/bin/chenglan-cli\" " + arguments + " >\"" +
                          (dir / "out").string() + "\" 2>\"" + (dir / "err").string() + "\"";
    int status = std::system(command.c_str());
    // Both files are read only after std::system has returned, so each holds the child's complete
    // output.
    Result result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(dir / "out"), Slurp(dir / "err")};
    fs::remove_all(dir);
    return result;
}

std::string U(std::u8string_view s) { return chenglan::Utf8Literal(s); }

// The day view has four lines: the Gregorian moment, the lunar date, the four pillars and the
// month's two solar terms. For example, 2000-02-05 is 正月初一, the day after 立春 at 2000-02-04 20:40.
TEST(CalendarCommand, DayShowsLunarDatePillarsAndTerms) {
    Result r = Cli("calendar day 2000-02-05T12:00");
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.out, U(u8"公历：2000-02-05 12:00\n农历：2000年正月初一\n四柱：庚辰年 戊寅月 癸巳日 戊午时\n"
                       u8"节气：立春 2000-02-04 20:40  雨水 2000-02-19 16:33\n"));
    // 2033-12-22 opens a leap eleventh month; only that line is checked.
    Result leap = Cli("calendar day 2033-12-22");
    EXPECT_NE(leap.out.find(U(u8"农历：2033年闰十一月初一")), std::string::npos) << leap.out;
}

TEST(CalendarCommand, LunarConvertsAndRefusesWithTheSystemMessages) {
    // --leap selects the leap month, so lunar 2033 leap 11/1 converts back to 2033-12-22, the
    // inverse of the day case above.
    Result r = Cli("calendar lunar 2033 11 1 --leap");
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_NE(r.out.find(U(u8"公历：2033-12-22")), std::string::npos) << r.out;
    struct Case {
        const char* args;
        int exit;
        std::u8string_view message;
    } cases[] = {
        {"calendar lunar 2000 1 1 --leap", 1, u8"此年没有闰1月,请重新确定月份！\n"},
        {"calendar lunar 2000 1 31", 1, u8"不存在这个日期,请重新输入！\n"},
        {"calendar lunar 2050 12 29", 1, u8"时间越界，年份在1900-2050之间\n"},
        {"calendar day 1899-12-31", 1, u8"年份在1900-2050之间\n"},
        {"calendar day 2001-02-29", 1, u8"不存在这个日期\n"},
        {"calendar month 2051-01", 1, u8"年份在1900-2050之间\n"},
    };
    // Each refusal must exit 1, put its message on stderr and leave stdout empty.
    for (const Case& k : cases) {
        Result e = Cli(k.args);
        EXPECT_EQ(e.exit, k.exit) << k.args;
        EXPECT_EQ(e.err, U(k.message)) << k.args;
        EXPECT_TRUE(e.out.empty()) << k.args;
    }
    // A missing subcommand or date, a slash date, a non-numeric month, an extra word, an option
    // the subcommand does not take and an unknown subcommand all exit 2 and show the usage text on
    // stderr.
    for (const char* wrong : {"calendar", "calendar day", "calendar day 2000/01/01", "calendar lunar 2000 x 1",
                              "calendar terms now", "calendar day 2000-01-01 --leap", "calendar moon"}) {
        Result e = Cli(wrong);
        EXPECT_EQ(e.exit, 2) << wrong;
        EXPECT_NE(e.err.find("usage: chenglan-cli calendar"), std::string::npos) << wrong;
    }
}

// The month as the window draws its cells: the day's number (a blank and the term's name on a
// term's day) above the full lunar date, lined up in cells as wide as the month's widest text.
TEST(CalendarCommand, MonthViewPrintsTheWindowsCellsLinedUp) {
    Result r = Cli("calendar month 2033-12");
    ASSERT_EQ(r.exit, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> line;
    for (std::string l; std::getline(lines, l);) line.push_back(l);
    // The line count is pinned so that an added or missing row fails here before the rows are
    // compared.
    ASSERT_EQ(line.size(), 13u) << r.out;
    EXPECT_EQ(line[0], U(u8"2033年12月"));
    EXPECT_EQ(line[1], U(u8"   星期一       星期二       星期三       星期四       星期五       星期六       星期日"));
    // 2033-12-01 is a Thursday: three empty cells of 13 columns, then 1 in the middle of its cell.
    const auto gap = [](int n) { return std::string(n, ' '); };
    // Three empty cells take 3 × 13 = 39 columns, and 6 more blanks centre the one-digit 1. A gap
    // of 12 between one-digit numbers keeps the 13-column pitch.
    EXPECT_EQ(line[2], gap(45) + "1" + gap(12) + "2" + gap(12) + "3" + gap(12) + "4");
    // Row 8 holds the day numbers for the 19th to the 25th. The 21st carries " 冬至", so the gaps
    // around it shrink to 9 and 8 to keep the cells aligned.
    EXPECT_EQ(line[8], gap(5) + "19" + gap(11) + "20" + gap(9) + U(u8"21 冬至") + gap(8) + "22" + gap(11) + "23" +
                           gap(11) + "24" + gap(11) + "25");
    // 闰十一月初一 is the widest text and fills its whole cell, leaving single blanks between the
    // leap-month cells.
    EXPECT_EQ(line[9],
              U(u8" 十一月廿八   十一月廿九   十一月三十  闰十一月初一 闰十一月初二 闰十一月初三 闰十一月初四"));
    EXPECT_NE(r.out.find(U(u8"7 大雪")), std::string::npos);
}

TEST(CalendarCommand, TermsAndMonthStartsCoverTheRange) {
    Result terms = Cli("calendar terms");
    ASSERT_EQ(terms.exit, 0);
    // The 36 bytes are the whole first line with its newline: the year, the month, the jie day and
    // time, then the zhong day and time.
    EXPECT_EQ(terms.out.substr(0, 36), "1900 01 jie 06 02:04 zhong 20 19:33\n");
    EXPECT_NE(terms.out.find("2000 02 jie 04 20:40 zhong 19 16:33\n"), std::string::npos);
    // There is one line per month for each of the 151 years from 1900 to 2050.
    EXPECT_EQ(std::count(terms.out.begin(), terms.out.end(), '\n'), 151 * 12);

    Result starts = Cli("calendar month-starts");
    ASSERT_EQ(starts.exit, 0);
    // Each line gives the first Gregorian day, the lunar year, the month, the leap flag and the
    // month's length. The range opens with 1900 month 1, 29 days long.
    EXPECT_EQ(starts.out.substr(0, 23), "1900-01-31 1900 1 0 29\n");
    // The leading newline anchors each fragment to the start of a line. The only fragment with a
    // leap flag of 1 is the 2033 leap eleventh month.
    for (const char* line : {"\n1914-11-17 1914 10 0 ", "\n1916-02-03 1916 1 0 ", "\n1920-11-10 1920 10 0 ",
                             "\n2033-12-22 2033 11 1 29\n", "\n1986-12-31 1986 12 0 ", "\n2000-07-31 2000 7 0 "})
        EXPECT_NE(starts.out.find(line), std::string::npos) << line;
    // The last 25 bytes are the previous line's newline plus the final line, so the output ends
    // exactly at 2050 month 11, which is 30 days long.
    EXPECT_EQ(starts.out.substr(starts.out.size() - 25), "\n2050-12-14 2050 11 0 30\n");
}

}  // namespace
