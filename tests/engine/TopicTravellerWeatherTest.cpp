#include <gtest/gtest.h>

#include "engine/LineStrength.h"
#include "engine/UseGod.h"
#include "engine/topics/Topics.h"
#include "tests/engine/TopicFixture.h"

namespace chenglan {
namespace {

using namespace fixtures;

TEST(TopicTraveller, TextIsHeadingClauseVerdictDirectionAndTiming) {
    // 乾为天, use god 子孙: line 1 子, moving into 巽 below.
    const ChartData chart = LaidOut({"111113", 1, 1, kOffspring});
    const LineDescription d = DescribeLine(chart, "子孙", 0, 1);
    const char* verdicts[3] = {"用神偏弱，所测行人在外多处境不佳，做事不顺。",
                               "用神平和，所测行人在外一切正常，即无喜事也无灾祸。",
                               "用神偏强，所测行人在外工作顺利，凡事和顺，凶祸不犯。"};
    EXPECT_EQ(AnalyseTraveller(chart), std::string("行人预测：\n") + "\n◆ 1爻子孙" + d.text + verdicts[d.score] +
                                           "\n◆行人由乾宫变到巽宫，出门方向为先到西北方再到东南方。" +
                                           "\n\n●定应期:" + ResponseTiming(chart, 1, d.score, 0, 1));
}

TEST(TopicTraveller, TheKeyLineSideDecidesThePalace) {
    const char* stays = "\n◆行人由";
    // No moving line: the single-palace sentence; an absent use god is read at its hidden line.
    ExpectSentences(AnalyseTraveller(LaidOut({"111112", 1, 1, kWealth})),
                    {"\n◆用神未上卦，要找之人难寻。\n◆可看伏神 2爻妻财", "\n◆行人在巽宫，可到东南方去找。"}, {stays});
    // A moving line only in the other trigram.
    ExpectSentences(AnalyseTraveller(LaidOut({"131111", 1, 1, kOffspring})),
                    {"\n◆ 1爻子孙", "\n◆行人在乾宫，可到西北方去找。"}, {stays, "\n◆用神未上卦"});
    // 火天大有 with line 3 moving: 兄弟 on line 4 reads the upper trigram, which stays; 父母 (two
    // lines, the moving one on line 3) reads the lower, which changes.
    ExpectSentences(AnalyseTraveller(LaidOut({"121311", 1, 1, kBrother})),
                    {"\n◆ 4爻兄弟", "\n◆行人在离宫，可到南方去找。"}, {stays});
    ExpectSentences(AnalyseTraveller(LaidOut({"121311", 1, 1, kParent})),
                    {"\n◆ 3爻父母", "\n◆行人由乾宫变到兑宫，出门方向为先到西北方再到西方。"}, {});
}

TEST(TopicWeather, StaticCastReadsTheWorldLine) {
    // 天地否: world line 3 卯 妻财; 子 month, 甲子 day (void 戌 亥).
    EXPECT_EQ(AnalyseWeather(LaidOut({"111222", 1, 1})),
              "天气预测：\n"
              "\n◆主卦无动爻，可看世爻论断。"
              "\n◆妻财持世天气晴朗，偶有浮云。"
              "\n◆世爻卯木相于月令,沐浴于日辰,卯子世爻与月令无礼之刑,卯子世爻与日辰无礼之刑。"
              "\n◆力量偏强，所主像的天气状况有较强的表现。");
}

TEST(TopicWeather, EachMovingLineFromTheBottomWithItsChange) {
    // 天风姤 with line 1 (丑 父母, into 子 子孙) and line 5 (申 兄弟, into 未 父母) moving.
    const std::string text = AnalyseWeather(LaidOut({"131114", 1, 1}));
    const std::size_t parent = text.find("\n◆父母爻发动主下雨，也有可能带有冰雹，冬天时主降雪、霜。\n◆父母丑土");
    const std::size_t brother = text.find("\n◆兄弟发动主风云，有云行风起之像。\n◆兄弟申金");
    ASSERT_NE(parent, std::string::npos);
    ASSERT_NE(brother, std::string::npos);
    EXPECT_LT(parent, brother);
    ExpectSentences(
        text,
        {"\n◆父母化子孙天气先下雨、雪、霜或有冰雹，后晴明。", "\n◆兄弟化父母天气先风起云涌，后下雨、雪、霜或有冰雹。"},
        {"\n◆主卦无动爻"});
    EXPECT_EQ(Occurrences(text, "\n◆力量"), 2);
    // A line that changes into its own relation gets no change sentence: 乾为天 line 3 辰 父母
    // changes into 丑 父母.
    ExpectSentences(AnalyseWeather(LaidOut({"111311", 1, 1})), {"\n◆父母辰土"}, {"化父母天气先", "\n◆主卦无动爻"});
}

}  // namespace
}  // namespace chenglan
