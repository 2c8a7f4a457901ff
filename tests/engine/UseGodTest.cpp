#include <gtest/gtest.h>

#include "AnalysisFixture.h"
#include "engine/UseGod.h"

namespace chenglan {
namespace {

using namespace fixture;

// 天风姤 (丑亥酉 below, 午申戌 above, palace 乾 金, world line 1, response line 4) in the 丙寅
// month on 甲子 (void 戌 亥; spirits from 青龙 on the first line to 玄武 on the sixth).
constexpr std::array<int, 6> kGou = {kBranchChou, kBranchHai, kBranchYou, kBranchWu, kBranchShen, kBranchXu};
constexpr std::array<int, 6> kDaGuo = {kBranchChou, kBranchHai, kBranchYou,
                                       kBranchHai,  kBranchYou, kBranchWei};  // 泽风大过
constexpr std::array<int, 6> kQian = {kBranchZi, kBranchYin, kBranchChen, kBranchWu, kBranchShen, kBranchXu};  // 乾为天
const int kMonth = GanZhi(3, kBranchYin);
const int kDay = GanZhi(1, kBranchZi);

ChartData UseGodChart(std::string_view lines, const std::array<int, 6>& changed, int relation) {
    ChartData chart = HandChart(lines, kGou, changed, kMonth, kDay);
    SelectUseGod(chart, relation, false);
    return chart;
}

void ExpectContains(const std::string& text, const std::string& part) {
    EXPECT_NE(text.find(part), std::string::npos)
        << "missing: " << Utf8ForDisplay(part) << "\nin: " << Utf8ForDisplay(text);
}

TEST(UseGod, SelectFillsTheBlock) {
    const ChartData chart = UseGodChart("111112", kGou, kWealth);
    EXPECT_EQ(chart.useGodLine, 1);
    EXPECT_EQ(chart.useGodCount, 0);
    EXPECT_EQ(chart.useGodBranch, kBranchYin);
    EXPECT_EQ(chart.useGodElement, kWood);
    EXPECT_EQ(chart.useGodRelation, kWealth);
    EXPECT_EQ(chart.auxElement, (std::array<std::uint8_t, 4>{kWater, kMetal, kEarth, kFire}));
    EXPECT_EQ(chart.auxRelation, (std::array<std::uint8_t, 4>{kOffspring, kBrother, kParent, kOfficial}));
}

// The whole section for an absent use god (妻财 hidden as 寅 under line 2) in a still cast.
TEST(UseGod, AnalysisOfAHiddenUseGod) {
    const ChartData chart = UseGodChart("111112", kGou, kWealth);
    EXPECT_GBK_EQ(AnalyseUseGod(chart),
                  "爻像解析：　\r\n【用神】未上卦，可借 2爻妻财寅木伏神为用。"
                  "用神寅木旺于月令,沐浴于日辰。"
                  "\n  ◇综合判断：用神偏强。此卦吉利，事多顺利，谋望可成。"
                  "\n  ◇世爻克耗用神，此卦阻扰用神，破坏阻力强，干扰事物的发展。"
                  "\n  ◇无动爻，可直接看世爻和用神断卦。"
                  "\n  ★飞神：2爻子孙亥水休于月令,帝旺于日辰,逢空亡,亥寅飞神与月令六合。"
                  "\n  ◇飞神和伏神相合，冲开飞神之日，伏神可用，其事可谋。"
                  "\n\n★原神：2爻子孙亥水休于月令,帝旺于日辰,逢空亡,亥寅2爻与月令六合。"
                  "\n  ◇原神平和，主所测事物得外力帮助不大，主要靠自身的发展。"
                  "\n★忌神：3爻兄弟酉金囚于月令,死于日辰。5爻兄弟申金囚于月令,死于日辰,申寅5爻与月令相冲。"
                  "\n  ◇忌神偏弱，主所测事物遇外部阻力甚少，事情进展较为顺利。"
                  "\n\n【世爻】父母丑土死于月令,帝旺于日辰,丑子世爻与日辰六合。"
                  "\n  ◇父母爻持世：为辛苦劳碌之神，主劳碌奔波，测婚姻、子孙不利，但利文书、考试。"
                  "\n  ◇应爻官鬼午火相于月令,胎于日辰,午子应爻与日辰相冲。"
                  "\n  ◇应爻生扶世爻，为他人来助我，得人和。"
                  "\n\n【定应期】"
                  "\n  ○用神伏藏，要到出现之 寅年月日时或冲飞神之 巳年月日时，所测之事才会发生。"
                  "\n  ○应期可在春夏之交，辰、巳年月日时。"
                  "\n\n【吉神凶煞】\n  "
                  "1爻值：天乙    2爻值：        3爻值：桃花    \n  "
                  "4爻值：太极 灾煞    5爻值：        6爻值：        ");
}

TEST(UseGod, MovingUseGodOfTwo) {
    // 父母 on the world line 1 and on the moving line 6 (玄武): the moving one is the use god,
    // no 动爻 clause, but the relation and spirit texts follow.
    const ChartData chart = UseGodChart("311112", kDaGuo, kParent);
    EXPECT_EQ(chart.useGodLine, 5);
    const std::string text = AnalyseUseGod(chart);
    ExpectContains(text, "【用神】两现可取 6爻父母戌土为用。用神戌土");
    ExpectContains(text,
                   "\n  ◇用爻为动爻，事情发展快，吉凶易见且应验迅速。"
                   "\n  ◇父母发动，利考试、考核，容易金榜题名，利文书，论官告状有理。但对子孙不利，主劳累费心。"
                   "\n  ◇玄武发动，玄武发动事多暗昧不明，须防盗贼、小人。\n\n★原神：");
    EXPECT_EQ(text.find("动爻父母"), std::string::npos);
    EXPECT_EQ(text.find("飞神"), std::string::npos);
}

TEST(UseGod, SingleMovingLineAgainstTheUseGod) {
    // The first line (青龙, 父母 丑) moves into 子; the use god is 官鬼 午 on line 4.
    std::array<int, 6> changed = kGou;
    changed[0] = kBranchZi;
    const ChartData chart = UseGodChart("111114", changed, kOfficial);
    const std::string text = AnalyseUseGod(chart);
    ExpectContains(text, "【用神】取 4爻官鬼午火为用。");
    ExpectContains(text,
                   "\n  ◇动爻父母丑土死于月令,帝旺于日辰,化耗气,化六合,丑子动爻与日辰六合。"
                   "\n  ◇动爻对用神作用力小，无甚影响。"
                   "\n  ◇父母发动，利考试");
    // 青龙's text begins with its own name, so the name is written twice.
    ExpectContains(text, "\n  ◇青龙发动，青龙发动，进财进禄福无穷，但容易因酒色成灾。\t\n\n★原神：");
    EXPECT_EQ(text.find("用爻为动爻"), std::string::npos);
}

TEST(UseGod, TooManyMovingLines) {
    std::array<int, 6> changed = kDaGuo;
    changed[0] = kBranchZi;
    const std::string text = AnalyseUseGod(UseGodChart("311114", changed, kOfficial));
    ExpectContains(text, "\n  ◇动爻过多，可直接看世爻和用神断卦。\n\n★原神：");
}

TEST(ResponseTiming, ClausesInOrder) {
    // 乾为天 still, in the 甲子 month on 乙丑 (void 戌 亥).
    ChartData chart = HandChart("111111", kQian, kQian, GanZhi(1, kBranchZi), GanZhi(2, kBranchChou));
    // Line 3 (辰): not void, not held; a static 辰 does not change, so it does not enter its tomb
    // 辰 although the changed hexagram repeats it there.
    EXPECT_GBK_EQ(ResponseTiming(chart, 1, 1, 2, kBranchChen),
                  "\n  ○用神不旺，要到生旺之年月日时，所测之事才会发生。"
                  "\n  ○应期可在秋、九十月之交，戌、亥年月之时，五金年月日时。");
    // 兑为泽 with line 3 moving: 丑 changes into 辰, its tomb.
    const ChartData dui = HandChart("211411", {kBranchSi, kBranchMao, kBranchChou, kBranchHai, kBranchYou, kBranchWei},
                                    {kBranchZi, kBranchYin, kBranchChen, kBranchHai, kBranchYou, kBranchWei},
                                    GanZhi(1, kBranchZi), GanZhi(2, kBranchChou));
    EXPECT_GBK_EQ(ResponseTiming(dui, 1, 2, 2, kBranchChou),
                  "\n  ○用神被月令合住，应期可发生在冲用神之 未年月日时。"
                  "\n  ○用神化入墓库，要到冲库之 戌年月日时，所测之事才会应验。"
                  "\n  ○应期可在秋八月，酉年月日时，二、四、九日。");
    // 丑 (the month 子's partner) on line 4 of the upper 乾, strong: held by the month.
    EXPECT_GBK_EQ(ResponseTiming(chart, 1, 2, 3, kBranchChou),
                  "\n  ○用神被月令合住，应期可发生在冲用神之 未年月日时。"
                  "\n  ○应期可在秋、九十月之交，戌、亥年月之时，五金年月日时。");
    // Hidden 亥 under line 1 (子): void; the flying spirit's clash is 午.
    EXPECT_GBK_EQ(ResponseTiming(chart, 0, 2, 0, kBranchHai),
                  "\n  ○用神伏藏，要到出现之 亥年月日时或冲飞神之 午年月日时，所测之事才会发生。"
                  "\n  ○用神逢空亡，要到出空之期或填实之戌、亥年月日时，所测之事才会应验。"
                  "\n  ○应期可在秋、九十月之交，戌、亥年月之时，五金年月日时。");
    // 子 held by the day 丑.
    EXPECT_GBK_EQ(ResponseTiming(chart, 1, 2, 0, kBranchZi),
                  "\n  ○用神被日辰合住，应期可发生在冲用神之 午年月日时。"
                  "\n  ○应期可在秋、九十月之交，戌、亥年月之时，五金年月日时。");
}

TEST(ResponseTiming, SeasonOfTheLowerTrigramForLinesOneToThree) {
    // 天风姤: 巽 below, 乾 above.
    const ChartData chart = HandChart("111112", kGou, kGou, kMonth, kDay);
    const std::string lower = "\n  ○应期可在春夏之交，辰、巳年月日时。";
    const std::string upper = "\n  ○应期可在秋、九十月之交，戌、亥年月之时，五金年月日时。";
    EXPECT_TRUE(ResponseTiming(chart, 1, 2, 2, kBranchYou).ends_with(lower));
    EXPECT_TRUE(ResponseTiming(chart, 1, 2, 3, kBranchWu).ends_with(upper));
}

TEST(LineStars, LabelsInOrder) {
    // Day 甲子: 天乙 丑未, 太极 子午, 驿马 寅 华盖 辰 将星 子 桃花 酉 劫煞 巳 灾煞 午, 禄 寅, 金舆 辰, 羊刃 卯.
    ChartData chart = HandChart("111111", {kBranchZi, kBranchYin, kBranchChen, kBranchWu, kBranchMao, kBranchHai},
                                kQian, kMonth, kDay);
    EXPECT_GBK_EQ(LineStars(chart, 0), "太极 将星    ");
    EXPECT_GBK_EQ(LineStars(chart, 1), "驿马 禄神    ");
    EXPECT_GBK_EQ(LineStars(chart, 2), "华盖 金舆    ");
    EXPECT_GBK_EQ(LineStars(chart, 3), "太极 灾煞    ");
    EXPECT_GBK_EQ(LineStars(chart, 4), "羊刃    ");
    EXPECT_EQ(LineStars(chart, 5), "        ");  // no star: eight spaces
    // Day 戊辰 (天乙 丑未, 太极 辰戌丑未; 申子辰 group, 华盖 辰).
    chart.pillars[2] = static_cast<std::int16_t>(GanZhi(5, kBranchChen));
    chart.lineBranch[0] = kBranchChou;
    chart.lineBranch[1] = kBranchChen;
    EXPECT_GBK_EQ(LineStars(chart, 0), "天乙 太极    ");
    EXPECT_GBK_EQ(LineStars(chart, 1), "太极 华盖    ");
}

}  // namespace
}  // namespace chenglan
