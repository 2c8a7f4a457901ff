// Topics judged on the chart a composed reading leaves behind (casting time through the calendar).
#include <gtest/gtest.h>

#include "engine/Hexagrams.h"
#include "engine/ReadingEngine.h"
#include "engine/topics/Topics.h"
#include "tests/engine/AppDirectory.h"
#include "tests/engine/NewYearReading.h"
#include "tests/engine/TopicFixture.h"

namespace chenglan {
namespace {

// The chart the reading of `lines` leaves behind.
ChartData ChartOf(const AppDirectory& dir, const char* lines, int useGod) {
    return ReadingAtNewYear2000(dir.path(), lines, useGod).chart;
}

TEST(TopicReading, WeatherOfAStillCastFromItsWorldLine) {
    // 天地否: world line 3 卯 妻财; 子 month (相, and 子卯 无礼之刑), 午 day (死).
    AppDirectory dir;
    EXPECT_EQ(AnalyseWeather(ChartOf(dir, "111222", kBrother)),
              "天气预测：\n"
              "\n◆主卦无动爻，可看世爻论断。"
              "\n◆妻财持世天气晴朗，偶有浮云。"
              "\n◆世爻卯木相于月令,死于日辰,卯子世爻与月令无礼之刑。"
              "\n◆力量中平，所主像的天气状况如实出现。");
}

TEST(TopicReading, HiddenSpiritFollowsTheQianSetting) {
    // 风地观 (乾 palace) has no 兄弟: the pure 乾 hexagram holds 申 on line 5, or on line 2 when
    // 乾 starts from 午.
    AppDirectory plain;
    AppDirectory fromWu("[set]\r\nqiangua=1\r\n");
    fixtures::ExpectSentences(
        AnalyseTraveller(ChartOf(plain, "112222", kBrother)),
        {"\n◆用神未上卦，要找之人难寻。\n◆可看伏神 5爻兄弟申金", "\n◆行人在巽宫，可到东南方去找。"}, {});
    fixtures::ExpectSentences(
        AnalyseTraveller(ChartOf(fromWu, "112222", kBrother)),
        {"\n◆用神未上卦，要找之人难寻。\n◆可看伏神 2爻兄弟申金", "\n◆行人在坤宫，可到西南方去找。"}, {});
}

TEST(TopicReading, EveryTopicOfAMovingCast) {
    // 天风姤 with line 1 moving: 妻财 hidden under line 2; use god 官鬼 (午, line 4).
    AppDirectory dir;
    const ChartData chart = ChartOf(dir, "111114", kOfficial);
    fixtures::ExpectSentences(AnalyseWealth(chart), {"\n◆用神未上卦，求财较难。\n◆可看伏神 2爻妻财寅木"}, {});
    fixtures::ExpectSentences(AnalyseTraveller(chart), {"\n◆ 4爻官鬼午火", "\n◆行人在乾宫，可到西北方去找。"}, {});
    fixtures::ExpectSentences(AnalyseIllness(chart),
                              {"\n◆ 4爻官鬼午火", "\n◆鬼在四爻腹部肚肠有病。", "\r\n◆鬼在乾宫，主头痛、头晕。"},
                              {"\r\n◆鬼不现"});
    // Line 1 丑 父母 changes into 子 子孙.
    fixtures::ExpectSentences(AnalyseWeather(chart), {"\n◆父母化子孙天气先下雨、雪、霜或有冰雹，后晴明。"},
                              {"\n◆主卦无动爻"});
    // 巽 below turning into 乾 is 反吟.
    fixtures::ExpectSentences(AnalyseBusiness(chart), {"◆反吟之卦，主事反复，开业又关，老店遇此必更迁。\r\n"}, {});
    fixtures::ExpectSentences(AnalyseMarriage(chart), {"★父动子侄不和。\r\n", "★遇《天风姤》卦，夫妻难白头。\r\n"},
                              {"★六爻安静家和睦。"});
    // Line 1 丑 turns into 子: neither earth into metal nor earth into earth.
    fixtures::ExpectSentences(AnalyseDwelling(chart), {"◆初爻临土，则井水混浊。\r\n"},
                              {"◆初爻土化金", "◆初爻土化土", "◆六爻俱静人宅安。"});
    fixtures::ExpectSentences(AnalyseExam(chart), {"◆ 4爻官鬼，午火"}, {"◆官鬼不上卦"});
}

}  // namespace
}  // namespace chenglan
