#include <gtest/gtest.h>

#include <string>

#include "engine/Chart.h"
#include "engine/ChartText.h"
#include "engine/Hexagrams.h"
#include "engine/Symbols.h"

namespace chenglan {
namespace {

// Sexagenary numbers of the pillars 己卯 丙子 戊午 戊午 (2000-01-01 12:00).
constexpr std::array<std::int16_t, 4> kNewYear2000 = {16, 13, 55, 55};
constexpr std::array<int, 2> kVoidZiChou = {1, 2};  // the 甲寅 decade: 子 丑

ChartData Laid(std::string_view lines, std::array<std::int16_t, 4> pillars, bool qianFromWu = false) {
    ChartData c{};
    c.pillars = pillars;
    LayOutChart(c, lines, ChangedLines(lines), qianFromWu);
    return c;
}

std::string Names(const std::array<std::uint8_t, 6>& values, std::string_view (*name)(int)) {
    std::string s;
    for (std::uint8_t v : values) s += name(v);
    return s;
}

TEST(Chart, PureQianOnAJiaDay) {
    // Day pillar 1 = 甲子.
    ChartData c = Laid("111111", {1, 1, 1, 1});
    EXPECT_EQ(c.main.palace, kQian);
    EXPECT_EQ(c.main.place, 1);
    EXPECT_EQ(c.main.world, 5);
    EXPECT_EQ(c.main.response, 2);
    EXPECT_EQ(Names(c.lineBranch, BranchName), "子寅辰午申戌");
    EXPECT_EQ(Names(c.lineStem, StemName), "甲甲甲壬壬壬");
    EXPECT_EQ(Names(c.lineRelation, RelationName), "子孙妻财父母官鬼兄弟父母");
    EXPECT_EQ(Names(c.spirits, SpiritName), "青龙朱雀勾陈螣蛇白虎玄武");
    EXPECT_EQ(c.hiddenSpirits[0].row, -1);
    EXPECT_EQ(c.hiddenSpirits[1].row, -1);
    EXPECT_EQ(BranchName(c.bodyBranch), "巳");
    // Nothing moves: the changed hexagram is the main one and its relations stay 0.
    EXPECT_EQ(c.movingCount, 0);
    EXPECT_EQ(c.changed.palace, c.main.palace);
    EXPECT_EQ(c.changed.place, c.main.place);
    EXPECT_EQ(c.changedBranch, c.lineBranch);
    EXPECT_EQ(c.changedRelation, (std::array<std::uint8_t, 6>{}));
    EXPECT_EQ(TrigramChanges(c), (std::array<std::uint8_t, 2>{0, 0}));

    // 乾 from 午: all six branches of both 乾 trigrams move.
    ChartData wu = Laid("111111", {1, 1, 1, 1}, true);
    EXPECT_EQ(Names(wu.lineBranch, BranchName), "午申戌子寅辰");
}

TEST(Chart, BodyFollowsTheWorldLinesYinOrYang) {
    // 阳世 counts 子 from the first line to the world line, 阴世 counts 午. The world line's own yin
    // or yang decides, not the branch it carries: 坎为水 has its world on 上六 carrying 子, 地泽临 on
    // 九二 carrying 卯. One hexagram of each palace where the branch would give the other answer.
    struct Case {
        int number;
        const char* body;
    };
    const Case cases[] = {
        {0, "巳"},   // 乾为天, world 上九 戌
        {1, "午"},   // 天风姤, world 初六 丑
        {2, "未"},   // 天山遁, world 六二 午
        {9, "午"},   // 泽水困, world 初六 寅
        {16, "巳"},  // 离为火, world 上九 巳
        {24, "亥"},  // 震为雷, world 上六 戌
        {32, "巳"},  // 巽为风, world 上九 卯
        {40, "亥"},  // 坎为水, world 上六 子
        {49, "子"},  // 山火贲, world 初九 卯
        {58, "丑"},  // 地泽临, world 九二 卯
    };
    for (const Case& c : cases) {
        const std::string lines = HexagramLines(c.number);
        EXPECT_EQ(BranchName(Laid(lines, kNewYear2000).bodyBranch), c.body) << HexagramName(c.number);
        // A moving world line is still the yang or yin line it was cast as.
        std::string moving = lines;
        const std::size_t world = static_cast<std::size_t>(5 - FindPalace(lines).world);
        moving[world] = static_cast<char>(moving[world] + 2);
        EXPECT_EQ(BranchName(Laid(moving, kNewYear2000).bodyBranch), c.body) << HexagramName(c.number) << " moving";
    }
}

TEST(Chart, SpiritsStartFromTheDayStem) {
    // 癸 甲 乙 丙 丁 戊 己 庚 辛 壬 -> 玄武 青龙 青龙 朱雀 朱雀 勾陈 螣蛇 白虎 白虎 玄武.
    const int start[10] = {0, 1, 1, 2, 2, 3, 4, 5, 5, 0};
    for (int stem = 0; stem < 10; ++stem) EXPECT_EQ(FirstSpirit(stem), start[stem]) << stem;
    ChartData c = Laid("222222", {1, 1, 6, 1});  // 己巳 day: 螣蛇 on the first line
    EXPECT_EQ(SpiritName(c.spirits[0]), "螣蛇");
    EXPECT_EQ(SpiritName(c.spirits[5]), "勾陈");
}

TEST(Chart, GouWithItsFirstLineMovingHidesWealthUnderTheSecondLine) {
    ChartData c = Laid("111114", kNewYear2000);
    EXPECT_EQ(HexagramName(c.main.number()), "天风姤");
    EXPECT_EQ(HexagramName(c.changed.number()), "乾为天");
    EXPECT_EQ(HexagramName(c.mutual.number()), "乾为天");
    EXPECT_STREQ(c.main.lines, "111114");
    EXPECT_STREQ(c.changed.lines, "111111");
    EXPECT_EQ(c.movingCount, 1);
    EXPECT_EQ(c.hiddenSpirits[0].row, 5);
    EXPECT_EQ(BranchName(c.hiddenSpirits[0].branch), "寅");
    EXPECT_EQ(c.hiddenSpirits[1].row, -1);
    EXPECT_EQ(BranchName(c.bodyBranch), "午");
    // The changed relations are taken against the main palace.
    EXPECT_EQ(RelationName(c.changedRelation[0]), "子孙");
    EXPECT_EQ(RelationName(c.changedRelation[2]), "父母");
}

TEST(ChartText, GouChangingToQianWithoutStems) {
    const std::string expected =
        "干支：  己卯年  丙子月  戊午日  戊午时  (卦身：午)\n\n"
        "主变卦    天风姤(乾宫)  之  乾为天(乾宫)  [空亡:子、丑]\n\n"
        "朱雀          ━━━  父母戌土      ━━━  父母戌土 世 \n\n"
        "青龙          ━━━  兄弟申金      ━━━  兄弟申金    \n\n"
        "玄武          ━━━  官鬼午火 应   ━━━  官鬼午火    \n\n"
        "白虎          ━━━  兄弟酉金      ━━━  父母辰土 应 \n\n"
        "螣蛇 妻财寅木 ━━━  子孙亥水      ━━━  妻财寅木    \n\n"
        "勾陈          ━　━×父母丑土 世   ━━━  子孙子水    \n\n";
    EXPECT_EQ(ChartText(Laid("111114", kNewYear2000), false, kVoidZiChou), expected);
}

TEST(ChartText, GouChangingToQianWithStems) {
    const std::string text = ChartText(Laid("111114", kNewYear2000), true, kVoidZiChou);
    const std::string tail =
        "螣蛇 妻财甲寅木 ━━━  子孙辛亥水      ━━━  妻财甲寅木    \n\n"
        "勾陈            ━　━×父母辛丑土 世   ━━━  子孙甲子水    \n\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    EXPECT_NE(text.find("朱雀            ━━━  父母壬戌土      ━━━  父母壬戌土 世 \n\n"), std::string::npos);
}

TEST(ChartText, StaticCastStopsAfterTheMarkColumn) {
    // 乾为天 has no hidden spirit: a four-space hidden column; no changed half, no "之".
    const std::string text = ChartText(Laid("111111", {1, 1, 1, 1}), false, {11, 0});
    const std::string expected =
        "干支：  甲子年  甲子月  甲子日  甲子时  (卦身：巳)\n\n"
        "主变卦    乾为天(乾宫)  [空亡:戌、亥]\n\n"
        "玄武    ━━━  父母戌土 世   \n\n"
        "白虎    ━━━  兄弟申金      \n\n"
        "螣蛇    ━━━  官鬼午火      \n\n"
        "勾陈    ━━━  父母辰土 应   \n\n"
        "朱雀    ━━━  妻财寅木      \n\n"
        "青龙    ━━━  子孙子水      \n\n";
    EXPECT_EQ(text, expected);
}

TEST(ChartText, WanderingAndReturningSoulsMarkOnlyTheMainPalace) {
    // 火地晋 (乾 游魂) moving its top line becomes 雷地豫 (震 place 2).
    std::string jin = HexagramLines(6);
    jin[0] = '3';
    const std::string text = ChartText(Laid(jin, kNewYear2000), false, kVoidZiChou);
    EXPECT_NE(text.find("主变卦    火地晋(乾宫-游魂)  之  雷地豫(震宫)  [空亡"), std::string::npos);
    // 火天大有 (乾 归魂), four characters filling all 8 bytes of its name.
    const std::string dayou = ChartText(Laid(HexagramLines(7), kNewYear2000), false, kVoidZiChou);
    EXPECT_NE(dayou.find("主变卦    火天大有(乾宫-归魂)  [空亡"), std::string::npos);
}

TEST(PlumHeader, ThreeColumnsWithMovingLinesOneWithout) {
    const std::string moving =
        "干支：  己卯年  丙子月  戊午日  戊午时\n\n"
        "  天风姤        乾为天        乾为天        "
        "\r\n  【主卦】      【互卦】      【变卦】\r\n"
        "  ▅▅▅▅▅    ▅▅▅▅▅    ▅▅▅▅▅  \r\n"
        "  ▅▅▅▅▅    ▅▅▅▅▅    ▅▅▅▅▅  \r\n"
        "  ▅▅▅▅▅    ▅▅▅▅▅    ▅▅▅▅▅  \r\n"
        "  ▅▅▅▅▅    ▅▅▅▅▅    ▅▅▅▅▅  \r\n"
        "  ▅▅▅▅▅    ▅▅▅▅▅    ▅▅▅▅▅  \r\n"
        "  ▅▅　▅▅×  ▅▅▅▅▅    ▅▅▅▅▅  \r\n"
        "\r\n";
    EXPECT_EQ(PlumHeaderText(Laid("111114", kNewYear2000)), moving);

    // A four-character name fills its 8 bytes and is still padded to 14.
    const std::string still =
        "干支：  己卯年  丙子月  戊午日  戊午时\n\n"
        "  火天大有      "
        "\r\n  【主卦】\r\n"
        "  ▅▅▅▅▅    \r\n"
        "  ▅▅　▅▅    \r\n"
        "  ▅▅▅▅▅    \r\n"
        "  ▅▅▅▅▅    \r\n"
        "  ▅▅▅▅▅    \r\n"
        "  ▅▅▅▅▅    \r\n"
        "\r\n";
    EXPECT_EQ(PlumHeaderText(Laid(HexagramLines(7), kNewYear2000)), still);
}

TEST(Chart, TrigramClashMarks) {
    // 乾 (金) turning into 离 (火) above: 反吟; the lower 乾 stays.
    ChartData fan = Laid("131111", kNewYear2000);
    EXPECT_EQ(fan.changed.upper, kLi);
    EXPECT_EQ(TrigramChanges(fan), (std::array<std::uint8_t, 2>{1, 0}));
    // 乾 turning into 震 below: 金 against 木 is 反吟, but the middle line keeps 寅, so 伏吟
    // replaces it.
    ChartData fu = Laid("222331", kNewYear2000);
    EXPECT_EQ(fu.main.lower, kQian);
    EXPECT_EQ(fu.changed.lower, kZhen);
    EXPECT_EQ(TrigramChanges(fu), (std::array<std::uint8_t, 2>{0, 2}));
}

}  // namespace
}  // namespace chenglan
