// chenglan-cli classic and judgments, run as a user runs them (UTF-8 in and out).
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "CliRun.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

// The same page is reached four ways: by full name, by short name, by number 44, and by number 1
// under --palace-order. All four outputs must be byte-identical, and the lines end with CRLF.
TEST(ClassicCommand, NameShortNameAndNumberShowTheSamePage) {
    const CliRun byName = Cli(U8(u8"classic 天风姤"));
    EXPECT_EQ(byName.exit, 0) << byName.out;
    // The expected head is the name, six figure rows written top line first, a blank line, then
    // the judgment. Comparing only this prefix leaves the rest of the page free to vary.
    const std::string head = U8(
        u8"天风姤\r\n━━━　\r\n━━━　\r\n━━━　\r\n━━━　\r\n━━━　\r\n━　━　\r\n\r\n※天风姤:女壮，勿用取女。\r\n  彖曰：");
    EXPECT_EQ(byName.out.substr(0, head.size()), head);
    // The line text is searched for anywhere in the page, so only its presence is pinned and not
    // its position.
    EXPECT_NE(byName.out.find(U8(u8"\r\n★初六:系于金柅")), std::string::npos);
    EXPECT_EQ(Cli(U8(u8"classic 姤")).out, byName.out);
    EXPECT_EQ(Cli("classic 44").out, byName.out);  // the received order of the printed classic
    EXPECT_EQ(Cli("classic 1 --palace-order").out, byName.out);

    // The 用六 entry is expected with a full-width colon, while the 上六 entry uses an ASCII colon.
    // Both spellings are pinned.
    const CliRun kun = Cli("classic 2");
    EXPECT_EQ(kun.exit, 0);
    EXPECT_NE(kun.out.find(U8(u8"★上六:")), std::string::npos);
    EXPECT_NE(kun.out.find(U8(u8"★用六：")), std::string::npos);
}

// Each case gives the arguments, the exit code and the prefix the output must start with. Exit 1
// is a refusal about names or data, exit 2 is a usage error, and --help exits 0.
TEST(ReferenceCommands, RefusalsAndUsageErrors) {
    const struct {
        std::string args;
        int exit;
        std::string start;
    } cases[] = {
        {U8(u8"classic 天天"), 1, U8(u8"没有“天天”这个卦名\n")},
        {"classic 65", 2, "chenglan-cli: the number must be 1-64"},
        {"classic 0", 2, "chenglan-cli: the number must be 1-64"},
        {"classic 64 --palace-order", 2, "chenglan-cli: the number must be 0-63 in palace order"},
        {"classic", 2, "chenglan-cli: classic needs one"},
        {"classic 1 --bogus", 2, "chenglan-cli: "},
        {U8(u8"judgments 乱"), 2, U8(u8"chenglan-cli: no subject '乱'")},
        {U8(u8"judgments 天气 求财"), 2, "chenglan-cli: judgments takes at most one"},
        {U8(u8"judgments 天气 --data-dir /nonexistent"), 1,
         U8(u8"无法读取文件 /nonexistent/dat/meihy.dat：文件或目录不存在\n")},
        {"classic --help", 0, "usage: chenglan-cli classic"},
        {"judgments --help", 0, "usage: chenglan-cli judgments"},
    };
    for (const auto& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args << "\n" << r.out;
        // Only the prefix is compared, so a message may carry more text after it.
        EXPECT_EQ(r.out.substr(0, c.start.size()), c.start) << c.args;
    }
}

// A judgments file that gives nothing for the subject is said to, with a failure exit: empty,
// without the subject's section or sentences, binary, or a directory in its place.
TEST(JudgmentsCommand, AFileWithoutTheSentencesIsRefusedNotPrintedEmpty) {
    // The process id in the name keeps runs in other processes at the same time out of this
    // directory.
    const fs::path dir = fs::path(testing::TempDir()) / ("judgments_cli_" + std::to_string(getpid()));
    fs::create_directories(dir / "dat");
    // The judgments command reads this file under <data-dir>/dat, as the /nonexistent case's
    // message shows.
    const std::string meihy = (dir / "dat/meihy.dat").string();
    const struct {
        std::string bytes;  // none: a directory
        std::string message;
    } cases[] = {
        {"", U8(u8"中没有“求财”的断语\n")},
        {"[\xCC\xEC\xC6\xF8]\r\ntol=1\r\n1=x\r\n", U8(u8"中没有“求财”的断语\n")},  // 天气 only
        {"[\xC7\xF3\xB2\xC6]\r\ntol=0\r\n", U8(u8"中没有“求财”的断语\n")},
        {std::string("\x7F"
                     "ELF\x02\x01\x01\0\xFF\xFF",
                     10),
         U8(u8" 不是GBK文本\n")},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file before the run, and only the message's ending is
        // checked.
        WriteAll(meihy, c.bytes);
        const CliRun run = Cli(U8(u8"judgments 求财 --data-dir ") + dir.string());
        EXPECT_EQ(run.exit, 1) << c.bytes;
        EXPECT_TRUE(run.out.ends_with(c.message)) << run.out;
    }
    // The file is removed first because create_directories does not replace an existing regular
    // file with a directory.
    fs::remove(meihy);
    fs::create_directories(meihy);
    const CliRun run = Cli(U8(u8"judgments 求财 --data-dir ") + dir.string());
    EXPECT_EQ(run.exit, 1);
    EXPECT_TRUE(run.out.ends_with(U8(u8"：这是一个目录\n"))) << run.out;
    // remove_all also clears the directory now standing at the file's path.
    fs::remove_all(dir);
}

// The subject list uses LF line ends, while the sentences of one subject use CRLF.
TEST(JudgmentsCommand, ListsTheSubjectsAndNumbersTheSentencesOfOne) {
    const CliRun list = Cli("judgments");
    EXPECT_EQ(list.exit, 0);
    EXPECT_EQ(list.out, U8(u8"天气\n求财\n求官\n学业\n婚姻\n词讼\n房屋\n病伤\n行人\n六神\n杂项\n"));

    // This run reads the data copied into the build tree's bin directory.
    const CliRun weather = Cli(U8(u8"judgments 天气 --data-dir ") + CHENGLAN_BINARY_DIR + "/bin");
    EXPECT_EQ(weather.exit, 0) << weather.out;
    int lines = 0;
    // Counting CRLF ends gives the number of sentences, if each one ends with CRLF. For example,
    // "1:a\r\n2:b\r\n" counts 2, and the check below then looks for "\r\n2:".
    for (std::size_t at = 0; (at = weather.out.find("\r\n", at)) != std::string::npos; at += 2) ++lines;
    EXPECT_GT(lines, 1);
    // Typed in traditional characters.
    EXPECT_EQ(Cli(U8(u8"judgments 天氣 --data-dir ") + CHENGLAN_BINARY_DIR + "/bin").out, weather.out);
    EXPECT_EQ(weather.out.substr(0, 2), "1:");
    EXPECT_NE(weather.out.find("\r\n" + std::to_string(lines) + ":"), std::string::npos);
}

}  // namespace
}  // namespace chenglan
