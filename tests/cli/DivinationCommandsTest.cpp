// chenglan-cli liuren, lot and zazhan, run as a user runs them (UTF-8 in and out).
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "CliRun.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

TEST(DivinationCommands, HourLessonAndLotPrintTheWindowsText) {
    // The arguments are the month, the day and the hour; 12 30 23 is the twelfth month, the
    // thirtieth day, 23 o'clock. Only the text before the first blank line is compared, and the
    // whole output must hold exactly eight newlines.
    CliRun lesson = Cli("liuren 12 30 23");
    EXPECT_EQ(lesson.exit, 0) << lesson.out;
    EXPECT_EQ(lesson.out.substr(0, lesson.out.find("\n\n")), U8(u8"起课时间：十二月三十日23时\n得[小吉]课论断如下："));
    EXPECT_EQ(std::count(lesson.out.begin(), lesson.out.end(), '\n'), 8) << lesson.out;

    // A lot takes three characters. Its heading, up to 】, echoes them and names the lot drawn from
    // them.
    CliRun lot = Cli(U8(u8"lot 求测字"));
    EXPECT_EQ(lot.exit, 0) << lot.out;
    EXPECT_EQ(lot.out.substr(0, lot.out.find(U8(u8"】"))), U8(u8"【测字:求测字,得第三四二签"));
}

TEST(DivinationCommands, LotsCountTraditionalCharactersAsTheirSimplifiedForms) {
    const std::string traditional = Cli(U8(u8"lot 張三豐")).out, simplified = Cli(U8(u8"lot 张三丰")).out;
    ASSERT_NE(traditional.find('\n'), std::string::npos);
    // Only the text after the first line is compared, because the first line echoes the characters
    // as typed, and those differ between the scripts.
    EXPECT_EQ(traditional.substr(traditional.find('\n')), simplified.substr(simplified.find('\n')));
}

TEST(DivinationCommands, KindsAreTakenInEitherScript) {
    // The traditional and simplified spellings of a kind name must give identical output.
    const CliRun traditional = Cli(U8(u8"zazhan 耳鳴")), simplified = Cli(U8(u8"zazhan 耳鸣"));
    EXPECT_EQ(traditional.exit, 0) << traditional.out;
    EXPECT_EQ(traditional.out, simplified.out);
}

TEST(DivinationCommands, RefusalsAndUsageErrors) {
    struct Case {
        std::string args;
        int exit;
        std::string message;
    };
    // An empty message marks a usage error whose text is not checked. Month 13, day 31, hour 24
    // and a missing hour all exit 2, as do a missing argument and two kind names.
    const Case cases[] = {
        {U8(u8"lot 求测"), 1, U8(u8"必须输入3个汉字\n")},
        {U8(u8"lot 求测ab"), 1, U8(u8"必须输入汉字\n")},
        {U8(u8"lot 求丂字"), 1, U8(u8"找不到\"丂\"这个汉字的笔画\n")},  // outside GB2312, no simplified form
        {U8(u8"zazhan 算命"), 1, U8(u8"没有“算命”这一类占问\n")},
        {"lot", 2, ""},
        {"liuren 13 1 0", 2, ""},
        {"liuren 1 31 0", 2, ""},
        {"liuren 1 1 24", 2, ""},
        {"liuren 1 1", 2, ""},
        {"zazhan a b", 2, ""},
    };
    for (const Case& c : cases) {
        CliRun r = Cli(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args << "\n" << r.out;
        if (!c.message.empty()) {
            EXPECT_EQ(r.out, c.message) << c.args;
        }
    }
}

TEST(DivinationCommands, ZazhanListsKindsAndShowsOneFromTheDataDirectory) {
    const fs::path dir = fs::path(testing::TempDir()) / ("zazhan_cli_" + std::to_string(getpid()));
    // The program reads its kinds from dat/zazhan.txt under the folder given by --data-dir. Lines
    // end in CRLF; the first line lists the kinds, separated by commas, and the bracketed line
    // opens the section printed for 出行.
    fs::create_directories(dir / "dat");
    // GBK bytes of 求财,出行, / [出行] / 宜东 / [end]
    std::ofstream(dir / "dat/zazhan.txt", std::ios::binary)
        << "\xc7\xf3\xb2\xc6,\xb3\xf6\xd0\xd0,\r\n[\xb3\xf6\xd0\xd0]\r\n\xd2\xcb\xb6\xab\r\n[end]\r\n";
    const std::string dataDir = " --data-dir " + dir.string();
    CliRun kinds = Cli("zazhan" + dataDir);
    EXPECT_EQ(kinds.exit, 0);
    EXPECT_EQ(kinds.out, U8(u8"求财\n出行\n"));
    CliRun section = Cli(U8(u8"zazhan 出行") + dataDir);
    EXPECT_EQ(section.exit, 0);
    EXPECT_EQ(section.out, U8(u8"宜东\n"));
    // A file that gives nothing is said to, with a failure exit; one that is not GBK text is not
    // printed.
    const struct {
        std::string bytes;
        std::string args, message;
    } refused[] = {
        {"", "zazhan", U8(u8"中没有占问的类别\n")},
        {"\r\n\r\n", "zazhan", U8(u8"中没有占问的类别\n")},
        {"\xc7\xf3\xb2\xc6,\r\n", U8(u8"zazhan 求财"), U8(u8"中“求财”一类没有内容\n")},
        {"\xc7\xf3\xb2\xc6,\x1B[2J\xFF\xFE\x80\r\n", "zazhan", U8(u8"zazhan.txt 不是GBK文本\n")},
    };
    // Each file replaces the one before it. The run must exit 1 and end with the message. No ESC
    // byte may appear in the output, so the escape sequence in the last file is never passed to
    // the terminal.
    for (const auto& r : refused) {
        WriteAll((dir / "dat/zazhan.txt").string(), r.bytes);
        const CliRun run = Cli(r.args + dataDir);
        EXPECT_EQ(run.exit, 1) << r.args;
        EXPECT_TRUE(run.out.ends_with(r.message)) << run.out;
        EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
    }
    fs::remove(dir / "dat/zazhan.txt");
    // A missing file is reported with its name and the system's error text, and the run exits 1.
    CliRun missing = Cli("zazhan" + dataDir);
    EXPECT_EQ(missing.exit, 1);
    EXPECT_TRUE(missing.out.ends_with(U8(u8"zazhan.txt：文件或目录不存在\n"))) << missing.out;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace chenglan
