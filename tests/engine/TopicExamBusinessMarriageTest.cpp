#include <gtest/gtest.h>

#include "engine/topics/Topics.h"
#include "tests/engine/TopicFixture.h"

namespace chenglan {
namespace {

using namespace fixtures;

TEST(TopicExam, BothKeyRelationsAbsent) {
    // 火山旅: no 父母 (hidden 卯 under line 1) and no 官鬼 (hidden 亥 under line 3). The world
    // 辰 is 相 in a 午 month and the 寅 day clashes the 申 over the hidden 官鬼, but the sentence
    // "世爻旺相，父爻、官爻有一而伏藏不现" needs exactly one of them absent.
    const std::string text = AnalyseExam(LaidOut({"121122", 7, 3}));
    EXPECT_EQ(text.find("考学预测：（关键在于父母、官鬼二爻）\r\n\r\n"
                        "◆父母不上卦，学习成绩不太出众，或者考试时发挥不理想。◆可看伏神 1爻父母，卯木"),
              0u);
    ExpectSentences(text,
                    {"◆官鬼不上卦，难以考上理想学校。◆可看伏神 3爻官鬼，亥水", "◆鬼爻为水，学习专业是和水有关的，"},
                    {"◆ 1爻父母", "◆ 3爻官鬼", "◆世爻旺相，父爻、官爻有一而伏藏不现"});
}

TEST(TopicExam, OneKeyRelationHiddenAndItsFlyingSpiritClashed) {
    // 火风鼎: no 父母 (hidden under line 1, 丑); world 亥 旺 in a 子 month; the 未 day clashes 丑.
    ExpectSentences(AnalyseExam(LaidOut({"121112", 1, 8})),
                    {"◆世爻旺相，父爻、官爻有一而伏藏不现，得日月冲飞神，定会金榜题名。\r\n"}, {});
    // The same in a 未 month with a 子 day: the world 亥 is 囚, nothing clashes from the month.
    ExpectSentences(AnalyseExam(LaidOut({"121112", 8, 1})), {}, {"◆世爻旺相，父爻、官爻有一而伏藏不现"});
}

TEST(TopicExam, ThreeMovingLines) {
    const std::string text = AnalyseExam(LaidOut({"131313", 1, 1}));
    ExpectSentences(text, {"◆六爻乱动，空费纸墨。\r\n"}, {});
    EXPECT_EQ(Occurrences(text, "◆卦逢六冲变六冲，或六爻乱动，"), 1);
}

TEST(TopicExam, RulesAboutMovementStaySilentWithoutMovingLines) {
    const std::vector<std::string_view> movingOnly = {
        "◆应爻动而生合世爻",   "◆龙动生世",           "◆父爻遇空亡，若财爻动生官", "◆卦逢六冲变六冲，或六爻乱动",
        "◆子孙或财爻动而持世", "◆子孙、财爻同时发动", "◆子孙发动，即使技术高"};
    ForManyCasts([&](const std::string& lines, const ChartData& chart) {
        if (chart.movingCount == 0) ExpectSentences(AnalyseExam(chart), {}, movingOnly);
        (void)lines;
    });
}

TEST(TopicBusiness, WorldAndResponse) {
    // 地天泰: world 辰 and response 酉 harmonise; on a 甲午 day 辰 is void. Two 妻财 (子 亥).
    ExpectSentences(AnalyseBusiness(LaidOut({"222111", 1, 31})),
                    {"◆相应相生合，双方同心。\r\n", "◆世应空合，彼此定怀虚诈之心。\r\n", "◆财太过，货物多。\r\n",
                     "◆六爻安静，开业永立。\r\n"},
                    {"◆财少者，货物少。", "◆世应俱空莫开业。", "◆财空伏者，无货。"});
}

TEST(TopicBusiness, AbsentWealthMeansNoGoods) {
    const std::vector<std::string_view> wealthRules = {"◆财爻、子孙都生旺", "◆进货收购，遇财爻化进神",
                                                       "◆财化进宜向外发展", "◆进货收购，遇财爻化退神",
                                                       "◆财爻衰，宜缓买。", "◆财爻旺，急急卖。",
                                                       "◆外卦财旺",         "◆外卦财不生合",
                                                       "◆财少者",           "◆财动世动"};
    ForManyCasts([&](const std::string& lines, const ChartData& chart) {
        if (chart.relationEvals[kWealth].count == 0)
            ExpectSentences(AnalyseBusiness(chart), {"◆财空伏者，无货。\r\n"}, wealthRules);
        (void)lines;
    });
}

TEST(TopicBusiness, OneWorldResponseSentenceAndQuietOrRestless) {
    ForManyCasts([](const std::string& lines, const ChartData& chart) {
        const std::string text = AnalyseBusiness(chart);
        EXPECT_EQ(
            Occurrences(text, "◆世应相冲必有变") + Occurrences(text, "◆相应相生合") + Occurrences(text, "◆相应克害"), 1)
            << lines;
        const int quietOrRestless =
            Occurrences(text, "◆六爻安静，开业永立。") + Occurrences(text, "◆六爻乱动，定不顺。");
        EXPECT_EQ(quietOrRestless, chart.movingCount == 1 || chart.movingCount == 2 ? 0 : 1) << lines;
    });
}

TEST(TopicMarriage, BothHalvesAreAlwaysWritten) {
    ForManyCasts([](const std::string& lines, const ChartData& chart) {
        const std::string text = AnalyseMarriage(chart);
        const std::size_t man = text.find("===============男测女==========\r\n");
        const std::size_t woman = text.find("===============女测男==========\r\n");
        ASSERT_NE(man, std::string::npos) << lines;
        ASSERT_NE(woman, std::string::npos) << lines;
        EXPECT_LT(man, woman);
        EXPECT_EQ(Occurrences(text, "===============男测女=========="), 1);
        EXPECT_EQ(Occurrences(text, "===============女测男=========="), 1);
    });
}

TEST(TopicMarriage, AbsentWealthHeadingHasNoStar) {
    // 天风姤: 妻财 hidden under line 2; also the man's 天风姤 rule.
    ExpectSentences(AnalyseMarriage(LaidOut({"111112", 1, 1})),
                    {"===============男测女==========\r\n可看伏神 2爻妻财寅木", "★遇《天风姤》卦，夫妻难白头。\r\n",
                     "===============女测男==========\r\n★ 4爻官鬼午火"},
                    {"★ 2爻妻财", "★卦遇《风天小畜》"});
    ExpectSentences(AnalyseMarriage(LaidOut({"112111", 1, 1})),
                    {"★卦遇《风天小畜》，夫妻难白头。\r\n", "===============女测男==========\r\n可看伏神 3爻官鬼"},
                    {"★遇《天风姤》卦"});
}

TEST(TopicMarriage, PureYangHexagram) {
    ExpectSentences(AnalyseMarriage(LaidOut({"111111", 1, 1})),
                    {"★卦遇纯阳纯阴，婚姻不顺。\r\n", "★测婚忌逢六冲，冲之婚姻难成。\r\n", "★六爻安静家和睦。\r\n"},
                    {"★男测女，世宜阳", "★女测男，世宜阴", "★测婚之事，卦逢六合"});
}

TEST(TopicMarriage, WorldAndResponseOnTheSameBranch) {
    // 风地观: world (line 4) and response (line 1) both 未; a 甲午 day harmonises with it. The
    // 官鬼 (巳, line 5) and the 妻财 (卯, line 1) stand in different trigrams.
    ExpectSentences(AnalyseMarriage(LaidOut({"112222", 1, 31})), {"★世应比和，得日辰合世，得媒人之力。\r\n"},
                    {"★世应比和，官鬼妻财又同为一宫"});
}

TEST(TopicMarriage, MovingLinesFromTheBottom) {
    // 乾为天 with line 3 (辰 父母) and line 5 (申 兄弟) moving.
    ExpectSentences(AnalyseMarriage(LaidOut({"131311", 1, 1})), {"★父动子侄不和。\r\n★兄动夫妻不和。\r\n"},
                    {"★六爻安静家和睦。"});
}

TEST(Topics, DispatcherRunsTheTopicOfTheIndexOrRefuses) {
    const ChartData chart = LaidOut({"131114", 1, 1, kParent});
    for (int topic = 0; topic < kTopicCount; ++topic) {
        std::string text;
        ASSERT_TRUE(AnalyseTopic(topic, &chart, text)) << topic;
        EXPECT_EQ(text.find(std::string(TopicName(topic)) + "预测："), 0u) << topic;
        EXPECT_EQ(TopicOfName(TopicName(topic)), topic);
    }
    std::string text = "old";
    EXPECT_FALSE(AnalyseTopic(kTopicWealth, nullptr, text));
    EXPECT_EQ(text, "请先起一个正确的卦");
    EXPECT_EQ(NoChartCaption(), "提示");
    EXPECT_FALSE(AnalyseTopic(kTopicCount, &chart, text));
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(TopicOfName("算命"), -1);
}

}  // namespace
}  // namespace chenglan
