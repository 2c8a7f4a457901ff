#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ChartSettings.h"
#include "engine/ChartText.h"
#include "engine/Hexagrams.h"
#include "engine/ReadingEngine.h"
#include "engine/Symbols.h"
#include "tests/engine/AppDirectory.h"

namespace chenglan {
namespace {

namespace fs = std::filesystem;

// Composes `query` in `dir` with its dat/set.ini as the window reads it.
ComposedReading Compose(const AppDirectory& dir, const QueryInfo& query, std::string_view methodName = "铜钱摇卦") {
    ChartSettingsFile settings(dir.path());
    return ReadingEngine(dir.path()).Compose(query, methodName, settings.Current());
}

// The reading of `query`, which must compose.
Reading Composed(const AppDirectory& dir, const QueryInfo& query, std::string_view methodName = "铜钱摇卦") {
    ComposedReading composed = Compose(dir, query, methodName);
    EXPECT_TRUE(composed.reading) << composed.error;
    return composed.reading ? std::move(*composed.reading) : Reading{};
}

QueryInfo Query(const char* lines, YiTime time, bool lunar = false, bool leap = false) {
    QueryInfo q = EmptyQuery();
    SetQueryText(q.asker, "某人");
    SetQueryText(q.matter, "关心的事情");
    SetQueryText(q.methodName, "铜钱摇卦");
    SetQueryText(q.mainLines, lines);
    SetQueryText(q.changedLines, ChangedLines(lines).c_str());
    q.method = kMethodCoins;
    q.castTime = time;
    q.lunarInput = lunar ? 1 : 0;
    q.leapMonth = leap ? 1 : 0;
    return q;
}

constexpr YiTime kNoon2000 = {2000, 1, 1, 12, 0};

const std::string kGouHeader =
    "求测人：某人\n起卦方式：铜钱摇卦   占问事宜：关心的事情\n"
    "起卦公历：2000年1月1日12时0分(北京时间)。\n"
    "起卦农历：己卯年 十一月 廿五日 午时。\n";

TEST(Compose, GouReadingIsHeaderChartAnalysisThenTheClassic) {
    AppDirectory dir;
    const Reading r = Composed(dir, Query("111114", kNoon2000));
    const std::string& six = r.panes.sixLine.text;
    const std::string& plum = r.panes.plum.text;

    // The chart text itself is pinned byte for byte by the chart tests.
    const std::string chart = ChartText(r.chart, false, {1, 2}) + "爻像解析：　\r\n【用神】";
    EXPECT_EQ(r.chart.pillars, (std::array<std::int16_t, 4>{16, 13, 55, 55}));  // 己卯 丙子 戊午 戊午
    EXPECT_EQ(six.substr(0, kGouHeader.size() + chart.size()), kGouHeader + chart);
    const std::string plumStart = kGouHeader + "干支：  己卯年  丙子月  戊午日  戊午时\n\n  天风姤  ";
    EXPECT_EQ(plum.substr(0, plumStart.size()), plumStart);
    EXPECT_NE(plum.find("\r\n\r\n卦像解析：　\r\n"), std::string::npos);

    // Both readings close with the same classic texts of the main hexagram; the line labels
    // follow the cast (the moving first line counts as the yin it is).
    const std::size_t classic = six.find("\r\n\r\n易经卦爻辞(原文)：\n◆天风姤:");
    ASSERT_NE(classic, std::string::npos);
    const std::string tail = six.substr(classic);
    EXPECT_EQ(plum.substr(plum.size() - tail.size()), tail);
    std::size_t at = 0;
    for (const char* label : {"◇初六:", "◇九二:", "◇九三:", "◇九四:", "◇九五:", "◇上九:",
                              "\n易经卦爻辞(白话)：\n【古经】", "【彖传】", "【象传】", "六十四金钱课：\n主卦断："}) {
        const std::size_t next = tail.find(label, at);
        EXPECT_NE(next, std::string::npos) << label;
        at = next == std::string::npos ? at : next;
    }

    // The panes come styled (the pillars line first), the memo from the analysis heading on.
    ASSERT_FALSE(r.panes.sixLine.spans.empty());
    EXPECT_EQ(r.panes.sixLine.spans[0].position, six.find("干支"));
    EXPECT_EQ(r.memo, six.substr(six.find("爻像解析：　")));
    EXPECT_EQ(r.query.leapMonth, 0);
}

TEST(Compose, EvaluationRecordsAndMarksAreFilledLast) {
    AppDirectory dir;
    const Reading r = Composed(dir, Query("111114", kNoon2000));
    const ChartData& c = r.chart;
    EXPECT_EQ(BranchName(c.voidBranches[0]), "子");
    EXPECT_EQ(BranchName(c.voidBranches[1]), "丑");
    // Lower 巽 (木) turning into 乾 (金) is 反吟; the upper 乾 stays.
    EXPECT_EQ(c.trigramChange, (std::array<std::uint8_t, 2>{0, 1}));
    // 妻财 is hidden: 寅 under the second line. A hidden spirit does not change.
    const LineEval& wealth = c.relationEvals[kWealth];
    EXPECT_EQ(wealth.line, 1);
    EXPECT_EQ(wealth.count, 0);
    EXPECT_EQ(BranchName(wealth.branch), "寅");
    EXPECT_EQ(wealth.castValue, 1);
    EXPECT_EQ(wealth.element, kWood);
    EXPECT_EQ(wealth.monthStrength, kXiang);  // 木 in a 子 month
    EXPECT_EQ(wealth.score, 1);               // 相, but 死 at the 午 day
    EXPECT_EQ(wealth.change, kChangeNone);
    EXPECT_EQ(wealth.zero, 0);
    // The world on the moving first line: 丑 turning into 子 is a six-harmony.
    EXPECT_EQ(c.worldEval.line, 0);
    EXPECT_EQ(c.worldEval.count, 1);
    EXPECT_EQ(BranchName(c.worldEval.branch), "丑");
    EXPECT_EQ(c.worldEval.castValue, 4);
    EXPECT_EQ(c.worldEval.change, kChangeHarmony);
    EXPECT_EQ(c.relationEvals[kParent].change, kChangeHarmony);  // 父母 is the world line
    // Every other record stands on a static line, which does not change.
    EXPECT_EQ(c.responseEval.line, 3);
    EXPECT_EQ(BranchName(c.responseEval.branch), "午");
    EXPECT_EQ(c.responseEval.change, kChangeNone);
    for (int relation : {kBrother, kOffspring, kOfficial})
        EXPECT_EQ(c.relationEvals[static_cast<std::size_t>(relation)].change, kChangeNone) << relation;
    // The use-god block, for 兄弟: 酉 (third line) and 申 (fifth), neither moving, world or
    // response; the third line is nearer the world on the first.
    EXPECT_EQ(c.useGodRelation, kBrother);
    EXPECT_EQ(c.useGodCount, 2);
    EXPECT_EQ(BranchName(c.useGodBranch), "酉");
}

TEST(Compose, WithoutMovingLinesNoRecordChanges) {
    AppDirectory dir;
    const Reading r = Composed(dir, Query("111112", kNoon2000));  // 天风姤, nothing moving
    const ChartData& c = r.chart;
    EXPECT_EQ(c.trigramChange, (std::array<std::uint8_t, 2>{0, 0}));
    // Neither the lines, nor the hidden 寅 under the second line (which the changed hexagram's 亥
    // there would make a six-harmony), change.
    EXPECT_EQ(c.relationEvals[kWealth].count, 0);
    for (const LineEval& e : c.relationEvals) EXPECT_EQ(e.change, kChangeNone) << int(e.line);
    EXPECT_EQ(c.worldEval.change, kChangeNone);
    EXPECT_EQ(c.responseEval.change, kChangeNone);
}

TEST(Compose, ChartSettingsShowStemsAndStartQianFromWu) {
    AppDirectory dir;
    ReadingEngine engine(dir.path());
    const std::string row = "勾陈            ━　━×父母辛丑土 世   ━━━  子孙甲子水    \n\n";
    for (const bool showStems : {true, false}) {
        const ComposedReading r = engine.Compose(Query("111114", kNoon2000), "铜钱摇卦", {false, showStems});
        ASSERT_TRUE(r.reading);
        EXPECT_EQ(r.reading->panes.sixLine.text.find(row) != std::string::npos, showStems);
    }
    for (const bool fromWu : {true, false}) {
        const ComposedReading r = engine.Compose(Query("111111", kNoon2000), "铜钱摇卦", {fromWu, false});
        ASSERT_TRUE(r.reading);
        std::string branches;
        for (std::uint8_t b : r.reading->chart.lineBranch) branches += BranchName(b);
        EXPECT_EQ(branches, fromWu ? "午申戌子寅辰" : "子寅辰午申戌");
    }
}

TEST(Compose, DataFilesRewrittenBetweenReadingsAreReadAgain) {
    // Same sizes before and after, rewritten in place straight away: only the contents differ.
    AppDirectory dir("[set]\r\nnagan=1\r\n");
    const fs::path meihy = fs::path(dir.path()) / "dat" / "meihy.dat";
    std::ofstream(meihy, std::ios::binary) << "[乾卦]\r\n家宅=甲宅\r\n";
    ChartSettingsFile settings(dir.path());
    ReadingEngine engine(dir.path());
    const QueryInfo qian = Query("111111", kNoon2000);
    EXPECT_TRUE(settings.Current().showStems);
    ComposedReading r = engine.Compose(qian, "铜钱摇卦", settings.Current());
    ASSERT_TRUE(r.reading);
    EXPECT_NE(r.reading->panes.plum.text.find("  家宅：甲宅\n"), std::string::npos);

    std::ofstream(fs::path(dir.path()) / "dat" / "set.ini", std::ios::binary) << "[set]\r\nnagan=0\r\n";
    std::ofstream(meihy, std::ios::binary) << "[乾卦]\r\n家宅=乙宅\r\n";
    EXPECT_FALSE(settings.Current().showStems);
    r = engine.Compose(qian, "铜钱摇卦", settings.Current());
    ASSERT_TRUE(r.reading);
    EXPECT_NE(r.reading->panes.plum.text.find("  家宅：乙宅\n"), std::string::npos);

    fs::remove(meihy);
    fs::remove(fs::path(dir.path()) / "dat" / "set.ini");
    std::ofstream(fs::path(dir.path()) / "dat" / "set.ini", std::ios::binary) << "[set]\r\nqiangua=1\r\n";
    EXPECT_TRUE(settings.Current().qianFromWu);
    r = engine.Compose(qian, "铜钱摇卦", settings.Current());
    ASSERT_TRUE(r.reading);
    EXPECT_EQ(r.reading->panes.plum.text.find("家宅："), std::string::npos);
}

TEST(Compose, AnHourOfTwentyThreeBelongsToTheNextDay) {
    AppDirectory dir;
    const Reading r = Composed(dir, Query("111111", {2000, 1, 1, 23, 30}));
    ChineseCalendar calendar;
    const GanZhiSet next = calendar.FourPillars({2000, 1, 2, 0, 30});
    const GanZhiSet same = calendar.FourPillars({2000, 1, 1, 12, 0});
    EXPECT_EQ(r.chart.pillars[0], same.year);
    EXPECT_EQ(r.chart.pillars[1], same.month);
    EXPECT_EQ(r.chart.pillars[2], next.day);
    EXPECT_EQ(r.chart.pillars[3], next.hour);
    EXPECT_EQ(BranchName(r.chart.hourPillar() % 12), "子");
    YiTime lunar;
    calendar.SolarToLunar({2000, 1, 2, 23, 30}, lunar);
    EXPECT_EQ(r.lunarDate.day, lunar.day);
    EXPECT_EQ(r.chartTime.day, 1);
    EXPECT_NE(r.panes.sixLine.text.find(
                  "起卦公历：2000年1月1日23时30分(北京时间)。\n起卦农历：己卯年 十一月 廿六日 子时。\n"),
              std::string::npos);
}

TEST(Compose, RefusalsSayWhy) {
    AppDirectory dir;
    struct Case {
        QueryInfo query;
        const char* error;
    };
    QueryInfo badUseGod = Query("111111", kNoon2000);
    badUseGod.useGodRelation = 5;
    const Case cases[] = {
        {Query("111111", {1899, 12, 31, 12, 0}), "年份在1900-2050之间"},
        {Query("111111", {2051, 1, 1, 12, 0}), "年份在1900-2050之间"},
        {Query("111111", {2050, 12, 31, 23, 0}), "时间越界，年份在1900-2050之间"},
        {Query("111111", {2001, 2, 29, 12, 0}), "不存在这个日期"},
        {Query("111111", {2001, 2, 28, 24, 0}), "不存在这个日期"},
        {Query("111111", {2001, 2, 28, 12, 60}), "不存在这个日期"},
        {Query("111111", {2021, 4, 1, 12, 0}, true, true), "此年没有闰4月,请重新确定月份！"},
        {Query("111111", {2050, 12, 29, 12, 0}, true), "时间越界，年份在1900-2050之间"},
        {Query("11111", kNoon2000), "卦象数据有误，请重新起卦"},
        {Query("111115", kNoon2000), "卦象数据有误，请重新起卦"},
        {badUseGod, "卦象数据有误，请重新起卦"},
    };
    ReadingEngine engine(dir.path());
    for (const Case& c : cases) {
        const ComposedReading r = engine.Compose(c.query, "铜钱摇卦", {});
        EXPECT_FALSE(r.reading) << c.error;
        EXPECT_EQ(r.error, c.error) << c.query.castTime.year;
    }
}

TEST(Compose, LunarHeaderLabels) {
    AppDirectory dir;
    struct Case {
        YiTime lunar;
        bool leap;
        const char* line;
    };
    const Case cases[] = {
        {{2020, 4, 10, 12, 0}, true, "起卦农历：庚子年 闰四月 初十日 午时。\n"},
        {{2020, 4, 5, 13, 0}, false, "起卦农历：庚子年 四月 初五日 未时。\n"},
        {{2020, 3, 20, 0, 0}, false, "起卦农历：庚子年 三月 二十日 子时。\n"},
        {{2020, 2, 21, 22, 59}, false, "起卦农历：庚子年 二月 廿一日 亥时。\n"},
        {{2020, 10, 30, 12, 0}, false, "起卦农历：庚子年 十月 三十日 午时。\n"},
        // Before 立春 the year pillar is still the old year's, whatever the lunar year.
        {{2020, 1, 5, 12, 0}, false, "起卦农历：己亥年 正月 初五日 午时。\n"},
    };
    for (const Case& c : cases) {
        const Reading r = Composed(dir, Query("111111", c.lunar, true, c.leap));
        EXPECT_NE(r.panes.sixLine.text.find(c.line), std::string::npos) << c.line << "\n"
                                                                        << r.panes.sixLine.text.substr(0, 200);
        EXPECT_EQ(r.query.leapMonth, c.leap ? 1 : 0);
    }
}

TEST(Compose, NumberAndCharacterCastsPrintTheirCounts) {
    AppDirectory dir;
    QueryInfo q = Query("212322", kNoon2000);
    q.method = kMethodNumber;
    SetQueryText(q.methodText, "123456");
    q.totalCount = 21;
    q.upperCount = 6;
    q.lowerCount = 15;
    EXPECT_NE(Composed(dir, q, "数字起卦")
                  .panes.sixLine.text.find(
                      "占问事宜：关心的事情\n数字：123456\r\n总数：21，上卦数：6，下卦数：15\r\n起卦公历："),
              std::string::npos);
    q.method = kMethodCharacters;
    SetQueryText(q.methodText, "张三丰");
    EXPECT_NE(
        Composed(dir, q, "汉字起卦").panes.sixLine.text.find("\n汉字：张三丰\r\n笔画数：21，上卦数：6，下卦数：15\r\n"),
        std::string::npos);
}

}  // namespace
}  // namespace chenglan
