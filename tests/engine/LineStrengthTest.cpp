#include <gtest/gtest.h>

#include "AnalysisFixture.h"
#include "engine/LineStrength.h"
#include "engine/Symbols.h"

namespace chenglan {
namespace {

using namespace fixture;

TEST(DescribeLine, StaticLineClauses) {
    struct Case {
        int month, day, branch;
        const char* text;
        int score;
    } cases[] = {
        // 子 equals the month but is not self-punishing; 长生 at the day.
        {GanZhi(1, kBranchZi), GanZhi(9, kBranchShen), kBranchZi, "子水旺于月令,长生于日辰。", 2},
        {GanZhi(0, kBranchYou), GanZhi(1, kBranchZi), kBranchYou, "酉金旺于月令,死于日辰,酉酉用神与月令自刑。", 1},
        // The triple clause comes last and its comma becomes a full stop; 亥 is void on 乙丑.
        {GanZhi(1, kBranchZi), GanZhi(2, kBranchChou), kBranchHai,
         "亥水旺于月令,衰于日辰,逢空亡,亥子丑用神与月令与日辰三会北方水。", 1},
        // The fire frame ends in a full-width comma, which stays.
        {GanZhi(7, kBranchWu), GanZhi(1, kBranchXu), kBranchYin,
         "寅木休于月令,养于日辰,寅午戌用神与月令与日辰三合火局，", 0},
        // Month clash, day harm, and the punishment without courtesy.
        {GanZhi(7, kBranchWu), GanZhi(8, kBranchWei), kBranchZi,
         "子水囚于月令,养于日辰,子午用神与月令相冲,子未用神与日辰相害。", 0},
        {GanZhi(4, kBranchMao), GanZhi(1, kBranchChen), kBranchZi, "子水休于月令,墓于日辰,子卯用神与月令无礼之刑。", 1},
        {GanZhi(2, kBranchChou), GanZhi(1, kBranchXu), kBranchMao, "卯木囚于月令,养于日辰,卯戌用神与日辰六合。", 0},
        // The void branches come from the day pillar, not from the chart's still empty block:
        // 亥 is not void in the 甲戌 decade.
        {GanZhi(1, kBranchZi), GanZhi(1, kBranchXu), kBranchHai, "亥水旺于月令,冠带于日辰。", 2},
    };
    for (const Case& c : cases) {
        ChartData chart = PillarChart(c.month, c.day);
        const LineDescription d = DescribeLine(chart, "用神", 0, c.branch);
        EXPECT_GBK_EQ(d.text, c.text);
        EXPECT_EQ(d.score, c.score) << Utf8ForDisplay(c.text);
        EXPECT_EQ(EvaluateLine(chart, 0, c.branch).score, c.score);
    }
}

TEST(DescribeLine, OnlyAMovingLineChanges) {
    // 午 on line 3 changing to 巳 in the 午 month on 戊子, void 午 未; the other lines are static,
    // and the changed hexagram repeats their branches.
    ChartData chart = PillarChart(GanZhi(7, kBranchWu), GanZhi(5, kBranchZi));
    chart.lineBranch = chart.changedBranch = {kBranchWu, kBranchWu, kBranchWu, kBranchChen, kBranchZi, kBranchChen};
    SetMovingLine(chart, 2, kBranchWu, kBranchSi);
    EXPECT_GBK_EQ(DescribeLine(chart, "用神", 2, kBranchWu).text,
                  "午火旺于月令,胎于日辰,化退神,逢空亡,午午用神与月令自刑,午子用神与日辰相冲。");
    EXPECT_EQ(EvaluateLine(chart, 2, kBranchWu).change, kChangeRetreat);
    // A static line has no change, not even 比和 with itself, nor 化入墓 for 辰 on its own tomb.
    EXPECT_GBK_EQ(DescribeLine(chart, "世爻", 0, kBranchWu).text,
                  "午火旺于月令,胎于日辰,逢空亡,午午世爻与月令自刑,午子世爻与日辰相冲。");
    EXPECT_GBK_EQ(DescribeLine(chart, "3爻", 3, kBranchChen).text, "辰土相于月令,帝旺于日辰。");
    EXPECT_EQ(EvaluateLine(chart, 0, kBranchWu).change, kChangeNone);
    EXPECT_EQ(EvaluateLine(chart, 3, kBranchChen).change, kChangeNone);
    // A hidden spirit judged at a moving line's position does not change either: 寅 under line 3.
    EXPECT_GBK_EQ(DescribeLine(chart, "用神", 2, kBranchYin).text, "寅木休于月令,沐浴于日辰。");
    EXPECT_EQ(EvaluateLine(chart, 2, kBranchYin).change, kChangeNone);
    // 子 into 午 is 耗气 and a clash.
    SetMovingLine(chart, 4, kBranchZi, kBranchWu);
    const LineDescription moving = DescribeLine(chart, "动爻", 4, kBranchZi);
    EXPECT_GBK_EQ(moving.text, "子水囚于月令,帝旺于日辰,化耗气,化六冲,子午动爻与月令相冲。");
    EXPECT_EQ(moving.score, 1);
    EXPECT_EQ(EvaluateLine(chart, 4, kBranchZi).change, kChangeClash);
    EXPECT_EQ(ChangeWord(kChangeNone), "");
}

TEST(DescribeLine, ChangeWordsThenEveryOverrideThatHolds) {
    struct Case {
        int from, to;
        const char* words;
    } cases[] = {
        {kBranchChou, kBranchChen, ",化进神,化入墓,"}, {kBranchXu, kBranchChou, ",化进神,"},
        {kBranchChen, kBranchChou, ",化退神,"},        {kBranchMao, kBranchYin, ",化退神,"},
        {kBranchZi, kBranchWu, ",化耗气,化六冲,"},     {kBranchYin, kBranchHai, ",化回头生,化六合,"},
    };
    for (const Case& c : cases) {
        ChartData chart = PillarChart(GanZhi(1, kBranchZi), GanZhi(9, kBranchShen));
        SetMovingLine(chart, 5, c.from, c.to);
        std::string text = DescribeLine(chart, "用神", 5, c.from).text;
        if (text.ends_with("。")) text.replace(text.size() - 2, 2, ",");
        // The change clause follows the day clause and nothing else of it follows the words.
        const std::string clause = std::string("于日辰") + c.words;
        const std::size_t at = text.find(clause);
        ASSERT_NE(at, std::string::npos) << Utf8ForDisplay(text);
        EXPECT_FALSE(text.substr(at + clause.size()).starts_with("化")) << Utf8ForDisplay(text);
    }
}

TEST(EvaluateLine, ChangeCodes) {
    struct Case {
        int from, to, code;
    } cases[] = {
        {kBranchChou, kBranchChen, kChangeTomb},    {kBranchXu, kBranchChou, kChangeAdvance},
        {kBranchHai, kBranchZi, kChangeAdvance},    {kBranchChen, kBranchChou, kChangeRetreat},
        {kBranchMao, kBranchYin, kChangeRetreat},   {kBranchZi, kBranchHai, kChangeRetreat},
        {kBranchShen, kBranchZi, kChangeGenerates}, {kBranchYin, kBranchChen, kChangeOvercomes},
        {kBranchWu, kBranchHai, kChangeOvercomeBy}, {kBranchYin, kBranchZi, kChangeGeneratedBy},
        {kBranchZi, kBranchWu, kChangeClash},       {kBranchShen, kBranchYin, kChangeClash},
        {kBranchHai, kBranchYin, kChangeHarmony},   {kBranchShen, kBranchSi, kChangeHarmony},
        {kBranchWu, kBranchWei, kChangeHarmony},    {kBranchHai, kBranchChen, kChangeTomb},
        {kBranchWu, kBranchXu, kChangeTomb},        {kBranchYou, kBranchChou, kChangeTomb},
        {kBranchXu, kBranchChen, kChangeTomb},  // clash, but the tomb overrides
        {kBranchYin, kBranchYin, kChangeSame},
    };
    for (const Case& c : cases) {
        ChartData chart = PillarChart(1, 1);
        SetMovingLine(chart, 2, c.from, c.to);
        EXPECT_EQ(int(EvaluateLine(chart, 2, c.from).change), c.code) << c.from << " -> " << c.to;
    }
    // Nothing moves: the changed hexagram repeats every line, and no line changes, 辰 (its own
    // tomb) included.
    ChartData still = PillarChart(1, 1);
    still.lineBranch = still.changedBranch = {kBranchZi, kBranchChen, kBranchWu, kBranchXu, kBranchChou, kBranchWei};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(EvaluateLine(still, k, still.lineBranch[k]).change, kChangeNone) << k;
}

TEST(LineStrength, VoidBranchesOfTheDay) {
    EXPECT_EQ(VoidBranches(1), (std::array<int, 2>{kBranchXu, kBranchHai}));     // 甲子
    EXPECT_EQ(VoidBranches(11), (std::array<int, 2>{kBranchShen, kBranchYou}));  // 甲戌
    EXPECT_EQ(VoidBranches(51), (std::array<int, 2>{kBranchZi, kBranchChou}));   // 甲寅
    EXPECT_EQ(VoidBranches(0), (std::array<int, 2>{kBranchZi, kBranchChou}));    // 癸亥 closes the 甲寅 decade
    EXPECT_TRUE(IsVoidBranch(10, kBranchHai));
    EXPECT_FALSE(IsVoidBranch(11, kBranchHai));
}

TEST(LineStrength, BranchRelation) {
    struct Case {
        int x, y;
        BranchAction result;
    } cases[] = {
        {kBranchZi, kBranchWu, kClashes},      {kBranchZi, kBranchChou, kHarmonises},
        {kBranchHai, kBranchYin, kHarmonises}, {kBranchZi, kBranchZi, kSupports},
        {kBranchZi, kBranchYin, kSupports},    {kBranchZi, kBranchSi, kControls},
        {kBranchZi, kBranchChen, kControls},   {kBranchZi, kBranchShen, kBarelyActs},
    };
    for (const Case& c : cases) EXPECT_EQ(BranchRelation(c.x, c.y), c.result) << c.x << "," << c.y;
}

TEST(LineStrength, TripleCombination) {
    using F = TripleFrame;
    struct Case {
        int a, b, c;
        TripleFrame result;
    } cases[] = {
        {kBranchXu, kBranchYin, kBranchWu, F::FireHarmony},
        {kBranchWei, kBranchHai, kBranchMao, F::WoodHarmony},
        {kBranchChou, kBranchSi, kBranchYou, F::MetalHarmony},
        {kBranchChen, kBranchShen, kBranchZi, F::WaterHarmony},
        {kBranchHai, kBranchZi, kBranchChou, F::WaterDirection},
        {kBranchYin, kBranchMao, kBranchChen, F::WoodDirection},
        {kBranchSi, kBranchWu, kBranchWei, F::FireDirection},
        {kBranchShen, kBranchYou, kBranchXu, F::MetalDirection},
        {kBranchChou, kBranchXu, kBranchWei, F::PowerPunishment},
        {kBranchYin, kBranchSi, kBranchShen, F::UngratefulPunishment},
        {kBranchZi, kBranchZi, kBranchZi, F::None},
        {kBranchHai, kBranchHai, kBranchHai, F::None},
        {kBranchZi, kBranchMao, kBranchWei, F::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<int>(TripleCombination(c.a, c.b, c.c)), static_cast<int>(c.result)) << c.a << c.b << c.c;
}

}  // namespace
}  // namespace chenglan
