#include <gtest/gtest.h>

#include "engine/topics/Topics.h"
#include "tests/engine/TopicFixture.h"

namespace chenglan {
namespace {

using namespace fixtures;

// Pillars: 1 甲子, 3 丙寅, 9 壬申.

TEST(TopicWealth, AbsentWealthReadsTheHiddenSpiritUnderItsFlyingSpirit) {
    // 天风姤: no 妻财; its hidden 寅 lies under line 2 (亥 子孙), which it harmonises with.
    // Two 兄弟 lines (3 酉, 5 申); world line 1 丑 父母.
    std::string text = AnalyseWealth(LaidOut({"111112", 1, 1}));
    EXPECT_EQ(text.find("财运预测：（察看妻财、子孙，生旺有情就有财，反之无财）\r\n"), 0u);
    ExpectSentences(text,
                    {"\n◆用神未上卦，求财较难。\n◆可看伏神 2爻妻财寅木",
                     "\n◆飞神和伏神相合，财爻不能出，须待冲飞神之日。", "\n◆财爻属木，", "\n◆财爻为阳，",
                     "\n◆财爻入巽宫，寻财之地在东南方。", "\n◆父母持世，为财来克我，财物易得。", "\n★原神：2子孙亥水",
                     "\n★忌神：3兄弟酉金", "5兄弟申金", "\n◆忌神两现，求财阻力多。", "\n\n●定应期:\n  ○用神伏藏，"},
                    {"\n◆ 2爻妻财", "\n◆财为动爻，钱财来得迅速。", "\n◆飞神和伏神相冲", "\n◆飞神生扶伏神",
                     "\n◆飞神克耗伏神", "\n◆飞神对伏神", "原神子孙未上卦", "\n◆原神两现", "忌神兄弟未上卦"});
    // The first 兄弟 follows the heading directly; each line gets its own verdict.
    EXPECT_EQ(Occurrences(text, "忌神偏弱，") + Occurrences(text, "忌神平和，") + Occurrences(text, "忌神偏强，"), 2);
}

TEST(TopicWealth, MissingSourceIsSaidRightAfterItsHeading) {
    // 天地否 (world line 3 卯 妻财) has no 子孙; 寅 month makes the wealth 旺.
    std::string text = AnalyseWealth(LaidOut({"111222", 3, 1}));
    ExpectSentences(text, {"\n★原神：原神子孙未上卦，没有财源或求财不得。\n★忌神：", "\n◆ 3爻妻财"},
                    {"\n◆用神未上卦", "\n◆可看伏神"});
}

TEST(TopicWealth, SixHarmonyNeedsAMovingLine) {
    const char* rule15 = "\r\n◆测财遇六合卦，财爻旺相，为吉祥之象，求财吉。";
    // 天地否 is six-harmony and its wealth 卯 is 旺 in a 寅 month.
    ExpectSentences(AnalyseWealth(LaidOut({"111222", 3, 1})), {}, {rule15});
    ExpectSentences(AnalyseWealth(LaidOut({"111224", 3, 1})), {rule15}, {});
}

TEST(TopicWealth, MovingWealthAndOfficialAgainstABrotherWorld) {
    // 乾为天 with line 2 (寅 妻财) moving.
    ExpectSentences(AnalyseWealth(LaidOut({"111131", 1, 1})), {"\n◆ 2爻妻财寅木", "\n◆财为动爻，钱财来得迅速。"},
                    {"\n◆用神未上卦"});
    // 巽为风, world line 6 卯 兄弟, line 3 酉 官鬼 moving: the official controls the world.
    ExpectSentences(AnalyseWealth(LaidOut({"112312", 1, 1})),
                    {"\r\n◆世爻克财，不讲也是求财，但求财不易。", "\r\n◆官鬼克世，公私求财都不利。",
                     "\n◆世爻克妻财，为自己努力去求财，但财不易得。"},
                    {"\r\n◆九流之士遇官鬼发动", "\r\n◆五爻为道路", "\n◆财为动爻"});
}

TEST(TopicWealth, SixClashWithAStrongBrotherNeedsNoMovingLine) {
    // 乾为天 in a 申 month: 兄弟 申 is 旺.
    ExpectSentences(AnalyseWealth(LaidOut({"111111", 9, 1})), {"\r\n◆卦逢六冲，用神受克，不仅无财，还须防凶灾。"}, {});
}

TEST(TopicWealth, RulesAboutMovementStaySilentWithoutMovingLines) {
    const std::vector<std::string_view> movingRules = {"\r\n◆子孙临月建、日辰",
                                                       "\r\n◆子孙临青龙发动",
                                                       "\r\n◆子孙动而化财",
                                                       "\r\n◆九流之士",
                                                       "\r\n◆兄弟发动，子孙也发动",
                                                       "\r\n◆测求财，得财来克世",
                                                       "\r\n◆官爻持世，财动生之",
                                                       "\r\n◆测财遇六合卦",
                                                       "\r\n◆官兄同动财无伤。",
                                                       "\r\n◆父化财财难得",
                                                       "\r\n◆父母、兄弟爻同时发动",
                                                       "\r\n◆兄弟发动，如无官鬼爻",
                                                       "\r\n◆财爻持世，兄弟发动",
                                                       "\r\n◆遇兄弟爻临岁君",
                                                       "\r\n◆子孙受伤",
                                                       "\r\n◆五爻为道路",
                                                       "\r\n◆官鬼克世",
                                                       "\n◆财为动爻"};
    ForManyCasts([&](const std::string& lines, const ChartData& chart) {
        if (chart.movingCount == 0) ExpectSentences(AnalyseWealth(chart), {}, movingRules);
        (void)lines;
    });
}

}  // namespace
}  // namespace chenglan
