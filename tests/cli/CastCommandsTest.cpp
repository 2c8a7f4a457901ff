// chenglan-cli cast and strokes, run as a user runs them (UTF-8 in and out).
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "CliRun.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

TEST(CastCommand, NumberCharactersCoinsNameAndTrigrams) {
    struct Case {
        std::string args;
        std::string firstLines;
    };
    const Case cases[] = {
        {"cast number 123456",
         U8(u8"本卦 212322  变卦 212222\n卦名 水山蹇  之 水地比\n起卦方式 数字起卦\n上卦数 6  下卦数 15  总数 21\n")},
        {U8(u8"cast chars 张三丰"),
         U8(u8"本卦 121132  变卦 121122\n卦名 火风鼎  之 火山旅\n起卦方式 汉字起卦\n上卦数 11  下卦数 21  总数 32\n")},
        {"cast coins 1 2 3 0 1 2", U8(u8"本卦 214321  变卦 211221\n")},
        {U8(u8"cast name 天风姤 --moving 1,3"),
         U8(u8"本卦 111314  变卦 111211\n卦名 天风姤  之 天泽履\n起卦方式 卦名起卦\n")},
        {U8(u8"cast trigrams 坤 坤 --moving 1,2,3,4,5,6"), U8(u8"本卦 444444  变卦 111111\n")},
        {"cast time 2000-02-05T12:00 --add-number 5", U8(u8"本卦 122123  变卦 122122\n卦名 山火贲  之 艮为山\n起卦方式 "
                                                         u8"时间起卦\n公：2000-2-5 12:0，农：庚辰年寅月1日\n")},
    };
    for (const Case& c : cases) {
        CliRun r = Cli(c.args);
        EXPECT_EQ(r.exit, 0) << c.args << "\n" << r.out;
        EXPECT_EQ(r.out.substr(0, c.firstLines.size()), c.firstLines) << c.args;
    }
    // The same seed casts the same random hexagram.
    CliRun a = Cli("cast random --seed 9"), b = Cli("cast random --seed 9");
    EXPECT_EQ(a.exit, 0);
    EXPECT_EQ(a.out, b.out);
}

TEST(CastCommand, RefusalsAndUsageErrors) {
    struct Case {
        std::string args;
        int exit;
        std::string message;
    };
    const Case cases[] = {
        {"cast number 12a", 1, U8(u8"应该输入数字！\n")},
        {"cast number 1", 1, U8(u8"数字个数为 2至 40个！\n")},
        {U8(u8"cast chars 丂三"), 1, U8(u8"找不到“丂”这个汉字的笔划数\n")},  // no simplified form
        {U8(u8"cast name 天天天"), 1, U8(u8"没有“天天天”这个卦名\n")},
        {"cast time 2000-02-05T12:00 --add-char a", 1, U8(u8"请输入一个汉字。\n")},
        {"cast lifetime 2021-04-01T08:00 --lunar --leap", 1, ""},  // 2021 has no leap fourth month
        {"cast coins 1 2 3 4 1 2", 2, ""},
        {"cast name X --moving 7", 2, ""},
        {"cast time 2000-13-01T12:00", 2, ""},
        {"cast teacup", 2, ""},
    };
    for (const Case& c : cases) {
        CliRun r = Cli(c.args);
        EXPECT_EQ(r.exit, c.exit) << c.args << "\n" << r.out;
        if (!c.message.empty()) {
            EXPECT_EQ(r.out, c.message) << c.args;
        }
    }
}

TEST(CastCommand, ReadingOfTheCast) {
    // A time cast is read at the entered moment, with the cast's method and lines.
    CliRun r = Cli("cast time 2000-02-05T12:00 --reading --asker " + U8(u8"张三"));
    ASSERT_EQ(r.exit, 0) << r.out;
    const std::string head = U8(u8"本卦 122232  变卦 122222\n");
    EXPECT_EQ(r.out.substr(0, head.size()), head);
    for (const std::string& part :
         {U8(u8"求测人：张三"), U8(u8"起卦方式：时间起卦"), U8(u8"起卦公历：2000年2月5日12时0分"),
          U8(u8"干支：  庚辰年  戊寅月  癸巳日  戊午时"), U8(u8"山水蒙"), U8(u8"山地剥")})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    // A lifetime cast is read at the birth moment as a Gregorian date.
    r = Cli("cast lifetime 2020-04-19T10:00 --lunar --leap --reading");
    EXPECT_NE(r.out.find(U8(u8"起卦公历：2020年6月10日10时0分")), std::string::npos) << r.out;
    // Number details reach the reading; --json prints only the JSON.
    r = Cli("cast number 123456 --reading --time 2001-01-01T00:00");
    EXPECT_NE(r.out.find(U8(u8"总数：21，上卦数：6，下卦数：15")), std::string::npos) << r.out;
    r = Cli("cast number 123456 --reading --time 2001-01-01T00:00 --json");
    EXPECT_EQ(r.out.substr(0, 1), "{");
    // What the cast sets cannot be given again, and nothing is printed then.
    for (const char* args :
         {"cast number 12 --reading --lines 111111", "cast time 2000-02-05T12:00 --reading --lunar"}) {
        r = Cli(args);
        EXPECT_EQ(r.exit, 2) << args;
        EXPECT_EQ(r.out.rfind("chenglan-cli: --", 0), 0u) << args;  // the complaint comes first
    }
}

TEST(StrokesCommand, LooksUpAndRewritesARecord) {
    const fs::path table = fs::path(testing::TempDir()) / ("cli_hzlen_" + std::to_string(getpid()) + ".dat");
    fs::copy_file(fs::path(CHENGLAN_SOURCE_DIR) / "dat/hzlen.dat", table, fs::copy_options::overwrite_existing);
    const std::string opt = " --table " + table.string();

    CliRun r = Cli(U8(u8"strokes 张爻") + opt);
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, U8(u8"张 11\n爻 4\n"));
    EXPECT_EQ(Cli(U8(u8"strokes --set 爻 51") + opt).out, U8(u8"请输入一个汉字,且笔画数在1--50之间\n"));
    EXPECT_EQ(Cli(U8(u8"strokes --set 爻 0") + opt).exit, 1);
    EXPECT_EQ(Cli(U8(u8"strokes --set 丂 5") + opt).out, U8(u8"找不到这个汉字的笔画\n"));
    // A traditional character is its simplified form's record.
    EXPECT_EQ(Cli(U8(u8"strokes 張豐") + opt).out, U8(u8"張 11\n豐 18\n"));
    EXPECT_EQ(Cli(U8(u8"cast chars 張三豐")).out, Cli(U8(u8"cast chars 张三丰")).out);
    EXPECT_EQ(Cli("strokes ''" + opt).exit, 2);  // nothing to look up is a usage error, not silence
    r = Cli(U8(u8"strokes --set 爻 7") + opt);
    EXPECT_EQ(r.exit, 0);
    EXPECT_EQ(r.out, U8(u8"完成修改\n"));
    EXPECT_EQ(Cli(U8(u8"strokes 爻") + opt).out, U8(u8"爻 7\n"));
    // A character cast reads the rewritten table.
    EXPECT_NE(Cli(U8(u8"cast chars 爻爻") + opt).out.find(U8(u8"上卦数 7  下卦数 7")), std::string::npos);
    fs::remove(table);

    // No table to read is refused, never answered with a count of 0.
    EXPECT_EQ(Cli(U8(u8"strokes 爻") + opt).out, U8(u8"汉字库文件丢失！\n"));
    std::ofstream(table, std::ios::binary) << "short";
    const struct {
        std::string table;
        std::string message;
    } refused[] = {
        {"/nonexistent/x", U8(u8"汉字库文件丢失！\n")},
        {testing::TempDir(), U8(u8"不能用：这是一个目录\n")},
        {table.string(), U8(u8"不能用：文件不完整\n")},
    };
    for (const auto& t : refused)
        for (const std::string& args : {U8(u8"strokes 张"), U8(u8"strokes --set 张 9")}) {
            const CliRun run = Cli(args + " --table " + t.table);
            EXPECT_EQ(run.exit, 1) << args << t.table;
            EXPECT_TRUE(run.out.ends_with(t.message)) << args << t.table << ": " << run.out;
        }
    EXPECT_EQ(ReadAll(table), "short");
    fs::remove(table);
}

}  // namespace
}  // namespace chenglan
