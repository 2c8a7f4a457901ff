// chenglan-cli reading, run as a user runs it (UTF-8 in and out).
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "CliRun.h"

namespace chenglan {
namespace {

const std::string kGou = "reading --lines 111114 --time 2000-01-01T12:00";

TEST(ReadingCommand, PrintsTheGouChart) {
    const CliRun r = Cli(kGou);
    EXPECT_EQ(r.exit, 0) << r.out;
    // With no --asker, --method-name or --matter, the chart shows 某人, 其他方式 and 关心的事情. Rows end in
    // LF, but the memo pane that follows starts with CRLF.
    const std::string expected =
        U8(u8"求测人：某人\n起卦方式：其他方式   占问事宜：关心的事情\n"
           u8"起卦公历：2000年1月1日12时0分(北京时间)。\n起卦农历：己卯年 十一月 廿五日 午时。\n"
           u8"干支：  己卯年  丙子月  戊午日  戊午时  (卦身：午)\n\n"
           u8"主变卦    天风姤(乾宫)  之  乾为天(乾宫)  [空亡:子、丑]\n\n"
           u8"朱雀          ━━━  父母戌土      ━━━  父母戌土 世 \n\n"
           u8"青龙          ━━━  兄弟申金      ━━━  兄弟申金    \n\n"
           u8"玄武          ━━━  官鬼午火 应   ━━━  官鬼午火    \n\n"
           u8"白虎          ━━━  兄弟酉金      ━━━  父母辰土 应 \n\n"
           u8"螣蛇 妻财寅木 ━━━  子孙亥水      ━━━  妻财寅木    \n\n"
           u8"勾陈          ━　━×父母丑土 世   ━━━  子孙子水    \n\n"
           u8"爻像解析：　\r\n【用神】");
    // Only a prefix is compared, up to the memo pane's first heading.
    EXPECT_EQ(r.out.substr(0, expected.size()), expected);
}

// The script Chinese is printed in: the locale's, or --script wherever it stands; the chart keeps
// its columns, the names their own traditional forms (乾, not 干), messages follow too.
TEST(ReadingCommand, PrintsInTheScriptOfTheLocaleOrTheOption) {
    // env -u clears LC_ALL and LC_MESSAGES so that LANG alone picks the script: zh_TW gives
    // traditional forms and zh_CN gives simplified ones.
    const std::string taiwan = "env -u LC_ALL -u LC_MESSAGES LANG=zh_TW.UTF-8 " + CliPath() + " ";
    const std::string china = "env -u LC_ALL -u LC_MESSAGES LANG=zh_CN.UTF-8 " + CliPath() + " ";
    const std::string traditionalChart =
        U8(u8"主變卦    天風姤(乾宮)  之  乾為天(乾宮)  [空亡:子、丑]\n\n"
           u8"朱雀          ━━━  父母戌土      ━━━  父母戌土 世 \n");
    const std::string simplifiedChart =
        U8(u8"主变卦    天风姤(乾宫)  之  乾为天(乾宫)  [空亡:子、丑]\n\n"
           u8"朱雀          ━━━  父母戌土      ━━━  父母戌土 世 \n");
    struct Case {
        std::string command;
        std::string shown;
    };
    // --script overrides the locale whether it stands before or after the subcommand, and in
    // either the spaced or the = form; hk is a traditional script. The last case shows that
    // refusal messages follow the script too.
    const Case cases[] = {
        {taiwan + kGou, traditionalChart},
        {china + kGou, simplifiedChart},
        {taiwan + kGou + " --script simplified", simplifiedChart},
        {china + "--script=traditional " + kGou, traditionalChart},
        {china + kGou + " --script hk", traditionalChart},
        {taiwan + U8(u8"strokes 丂"), U8(u8"丂：找不到這個漢字的筆畫\n")},
    };
    for (const Case& c : cases) {
        const CliRun r = Shell(c.command);
        EXPECT_NE(r.out.find(c.shown), std::string::npos) << c.command << "\n" << r.out;
    }
    // Hong Kong's forms are not Taiwan's.
    EXPECT_NE(Shell(china + "--script hk text 116").out.find(U8(u8"莫之勝説")), std::string::npos);
    EXPECT_NE(Shell(china + "--script tw text 116").out.find(U8(u8"莫之勝說")), std::string::npos);
    // An unknown script name, and --script with no value, are both usage errors.
    EXPECT_EQ(Cli(kGou + " --script klingon").exit, 2);
    EXPECT_EQ(Cli(kGou + " --script").exit, 2);
}

TEST(ReadingCommand, PanesExplanationsAndJson) {
    struct Case {
        std::string args;
        std::string start;
    };
    const Case cases[] = {
        {kGou + U8(u8" --pane memo --use-god 妻财"),
         U8(u8"爻像解析：　\r\n【用神】未上卦，可借 2爻妻财寅木伏神为用。")},
        {kGou + " --pane plum --asker " + U8(u8"张三"), U8(u8"求测人：张三\n")},
        // A static line does not change.
        {kGou + " --explain-line 9", U8(u8"6爻戌土囚于月令,胎于日辰。\n")},
        {kGou + " --explain-line 19",
         U8(u8"1爻丑土囚于月令,胎于日辰,化耗气,化六合,逢空亡,丑子1爻与月令六合,丑午1爻与日辰相害。\n")},
        {kGou + " --spans", "135 38 colour=#0000FF\n187 55 colour=#FF0000\n"},
        {kGou + " --json",
         "{\n  \"pillars\": {\n    \"year\": {\n      \"index\": 16,\n      \"name\": \"" + U8(u8"己卯")},
    };
    for (const Case& c : cases) {
        const CliRun r = Cli(c.args);
        EXPECT_EQ(r.exit, 0) << c.args << "\n" << r.out;
        EXPECT_EQ(r.out.substr(0, c.start.size()), c.start) << c.args;
    }
    // A line that holds no chart row has no explanation: said so, not printed as an empty line.
    for (const char* line : {"10", "-1"}) {
        const CliRun r = Cli(kGou + " --explain-line " + line);
        EXPECT_EQ(r.exit, 1) << line;
        EXPECT_NE(r.out.find(U8(u8"不是卦爻所在的行")), std::string::npos) << r.out;
    }
    const std::string json = Cli(kGou + " --json").out;
    // Fragments are matched with the JSON's exact indentation, so a change in the printer's
    // spacing fails here as well as a change in the values.
    for (const std::string& part : {U8(u8"\"main\": {\n    \"name\": \"天风姤\""),
                                    U8(u8"\"hiddenSpirits\": [\n    {\n      \"line\": 2,\n      \"branch\": \"寅\",\n "
                                       u8"     \"relation\": \"妻财\""),
                                    U8(u8"\"void\": [\n    \"子\",\n    \"丑\"\n  ]"), U8(u8"\"body\": \"午\""),
                                    // The world on the moving first line changes; the response on
                                    // the static fourth does not (255), and has no change word.
                                    U8(u8"\"world\": {\n      \"line\": 1,\n      \"branch\": \"丑\",\n      "
                                       u8"\"count\": 1,\n      \"score\": 0,\n      \"castValue\": 4,\n      "
                                       u8"\"element\": \"土\",\n      \"monthStrength\": \"囚\",\n      "
                                       u8"\"change\": 6,\n      \"changeName\": \"化六合\"\n    }"),
                                    U8(u8"\"castValue\": 1,\n      \"element\": \"火\",\n      \"monthStrength\": "
                                       u8"\"死\",\n      \"change\": 255,\n      \"changeName\": null\n    }\n  }")})
        EXPECT_NE(json.find(part), std::string::npos) << part;
}

TEST(ReadingCommand, SettingsComeFromTheDataDirectory) {
    namespace fs = std::filesystem;
    // The process id keeps parallel test processes out of each other's folders.
    const fs::path dir = fs::temp_directory_path() / ("chenglan_reading_" + std::to_string(getpid()));
    fs::create_directories(dir / "dat");
    // Setting nagan=1 in set.ini makes the chart show each branch with its stem, such as 辛丑 and
    // 甲子, and widens the columns by two blanks.
    std::ofstream(dir / "dat" / "set.ini") << "[set]\r\nnagan=1\r\n";
    const CliRun r = Cli(kGou + " --data-dir " + dir.string());
    // The folder is removed as soon as the run ends, because only the captured output is checked
    // afterwards.
    fs::remove_all(dir);
    EXPECT_EQ(r.exit, 0);
    EXPECT_NE(r.out.find(U8(u8"勾陈            ━　━×父母辛丑土 世   ━━━  子孙甲子水    \n")), std::string::npos);
}

TEST(ReadingCommand, RefusalsAndUsageErrors) {
    // A year outside 1900–2050 is a refusal that exits 1, not a usage error.
    const CliRun refused = Cli("reading --lines 111114 --time 1899-12-31T12:00");
    EXPECT_EQ(refused.exit, 1);
    EXPECT_EQ(refused.out, U8(u8"年份在1900-2050之间\n"));
    // Each of these exits 2: five cast digits, a time without the hour, --use-god 5, a
    // changed-lines option, memo together with spans, and an eleven-character asker. Numbers must
    // be whole decimals: 3.5, 0x1F and 1e3 are refused, not read as the 3, 0 and 1 they start
    // with.
    for (const char* args :
         {"reading --lines 11111 --time 2000-01-01T12:00", "reading --lines 111114 --time 2000-01-01",
          "reading --lines 111114 --time 2000-01-01T12:00 --use-god 5",
          "reading --lines 111114 --time 2000-01-01T12:00 --changed 111113",
          "reading --lines 111114 --time 2000-01-01T12:00 --pane memo --spans",
          "reading --lines 111114 --time 2000-01-01T12:00 --asker 12345678901",
          // Not numbers at all, not the number they start with.
          "reading --lines 111114 --time 2000-01-01T12:00 --use-god 3.5",
          "reading --lines 111114 --time 2000-01-01T12:00 --use-god 0x1F",
          "reading --lines 111114 --time 2000-01-01T12:00 --use-god 1e3",
          "reading --lines 111114 --time 2000-01-01T12:00 --topic 3.5"})
        EXPECT_EQ(Cli(args).exit, 2) << args;
}

TEST(ReadingCommand, TopicJudgmentsByNameOrIndex) {
    const CliRun wealth = Cli(kGou + U8(u8" --topic 财运"));
    EXPECT_EQ(wealth.exit, 0) << wealth.out;
    // rfind with a start of 0 matches only at position 0, so this checks that the output begins
    // with the 财运 heading and its first judgment.
    EXPECT_EQ(wealth.out.rfind(
                  U8(u8"财运预测：（察看妻财、子孙，生旺有情就有财，反之无财）\r\n\n◆用神未上卦，求财较难。"), 0),
              0u)
        << wealth.out;
    // 疾病 reads the use god: 官鬼 on line 4 is the patient too.
    const CliRun illness = Cli(kGou + " --topic 3 --use-god 3");
    EXPECT_EQ(illness.exit, 0);
    EXPECT_NE(illness.out.find(U8(u8"\n◆ 4爻官鬼午火")), std::string::npos) << illness.out;
    EXPECT_EQ(Cli(kGou + U8(u8" --topic 婚姻")).out.rfind(U8(u8"婚姻预测："), 0), 0u);
    // No chart, no judgment.
    const CliRun refused = Cli(U8(u8"reading --lines 111114 --time 2051-01-01T12:00 --topic 天气"));
    EXPECT_EQ(refused.exit, 1);
    EXPECT_EQ(refused.out, U8(u8"年份在1900-2050之间\n请先起一个正确的卦\n"));
    // 8 and -1 lie outside the topic indices and 算命 is no topic name, so all three exit 2.
    for (const std::string& topic : {std::string("8"), std::string("-1"), U8(u8"算命")})
        EXPECT_EQ(Cli(kGou + " --topic " + topic).exit, 2) << topic;
}

}  // namespace
}  // namespace chenglan
