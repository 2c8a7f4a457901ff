/*
 * Checks the dwelling and illness readings. Each test lays out a cast from a line string, a month
 * and a day, runs AnalyseDwelling or AnalyseIllness on the chart, and looks for sentences that
 * must or must not appear. Some tests pin one hexagram. Others sweep ForManyCasts and assert
 * counts that must hold for every cast, such as exactly one world-response sentence. The
 * part-and-member test rebuilds each line's sentence from DescribeLine's score, so it follows any
 * change in line strength.
 */
#include <gtest/gtest.h>

#include "engine/LineStrength.h"
#include "engine/topics/Topics.h"
#include "tests/engine/TopicFixture.h"

namespace chenglan {
namespace {

using namespace fixtures;

TEST(TopicDwelling, InnerTrigramAgainstOuter) {
    const char* houseOverPeople = "◆内卦为宅，外卦为人，宅克人不吉。\r\n";
    const char* peopleOverHouse = "◆内卦为宅，外卦为人，人克宅吉。\r\n";
    ExpectSentences(AnalyseDwelling(LaidOut({"121212", 1, 1})), {houseOverPeople}, {peopleOverHouse});  // 坎 under 离
    ExpectSentences(AnalyseDwelling(LaidOut({"212121", 1, 1})), {peopleOverHouse}, {houseOverPeople});  // 离 under 坎
    // Both trigrams are the same here, so the test expects neither the house-over-people nor the
    // people-over-house sentence.
    ExpectSentences(AnalyseDwelling(LaidOut({"111111", 1, 1})), {}, {houseOverPeople, peopleOverHouse});
}

TEST(TopicDwelling, StaticLineOneDoesNotChange) {
    // 天风姤: line 1 丑 (earth) stands still, and the changed hexagram repeats it: no 土化土.
    const std::string text = AnalyseDwelling(LaidOut({"111112", 1, 1}));
    EXPECT_EQ(text.find("住宅预测：\r\n\r\n◆世爻父母丑土"), 0u);
    ExpectSentences(text, {"◆六爻俱静人宅安。\r\n"},
                    {"◆初爻土化土", "◆初爻土化金、金化土", "◆卦中上爻看动静", "◆卦遇游魂", "◆卦遇归魂"});
}

TEST(TopicDwelling, EachLineIsAPartOfTheHouseAndAMember) {
    const ChartData chart = LaidOut({"112312", 3, 27});
    const std::string text = AnalyseDwelling(chart);
    const char* parts[6] = {"宅基、井", "宅舍、灶", "门、床", "房间、窗户", "屋旁马路", "栋梁、墙壁"};
    const char* members[6] = {"小孩", "妻子", "兄弟", "母亲", "父亲", "祖上"};
    const char* forms[3] = {"◆%d爻偏弱，在房屋上表现为%s较为破旧，在人口上表现为%s身体不好或命运较差。\r\n",
                            "◆%d爻平和，在房屋上表现为%s半新半旧，在人口上表现为%s为普通的正常人。\r\n",
                            "◆%d爻偏强，在房屋上表现为%s崭新而坚固，在人口上表现为%s体健聪明或福气佳。\r\n"};
    for (int k = 0; k < 6; ++k) {
        // The score indexes forms, so it must be 0, 1 or 2; the line's own branch from the chart
        // is passed as the branch to describe.
        const int score = DescribeLine(chart, "", k, chart.lineBranch[static_cast<std::size_t>(k)]).score;
        char expected[256];
        // For example, k = 0 with score 1 gives "◆1爻平和，在房屋上表现为宅基、井半新半旧，在人口上表现为小孩为普通的正常人。".
        std::snprintf(expected, sizeof expected, forms[score], k + 1, parts[k], members[k]);
        // Exactly one occurrence means each line's sentence is written once, neither dropped nor
        // repeated.
        EXPECT_EQ(Occurrences(text, expected), 1) << k;
    }
}

TEST(TopicDwelling, WanderingAndReturningSouls) {
    ExpectSentences(AnalyseDwelling(LaidOut({"121222", 1, 1})), {"◆卦遇游魂，住不安稳，多动之像。\r\n"}, {"◆卦遇归魂"});
    ExpectSentences(AnalyseDwelling(LaidOut({"121111", 1, 1})), {"◆卦遇归魂，常住之宅，家宅安稳平静。\r\n"},
                    {"◆卦遇游魂"});
}

TEST(TopicDwelling, ElementCensusNamesEveryLeadingElementStrongInTheMonth) {
    // 天风姤: 土 (丑 戌) and 金 (酉 申) lead with two lines each, no 木.
    const std::string tie =
        "◆测宅，卦中无木，床榻破而桌椅损。\r\n◆测宅，卦中土多，则财帛盛。\r\n◆测宅，卦中金多，则妇女多。\r\n";
    const std::string chenMonth = AnalyseDwelling(LaidOut({"111112", 5, 1}));  // 土 旺, 金 相
    // Comparing the whole suffix pins the census to the end of the text and fixes its order: 无木
    // first, then 土 before 金.
    EXPECT_EQ(chenMonth.substr(chenMonth.size() - tie.size()), tie);
    const std::string shenMonth = AnalyseDwelling(LaidOut({"111112", 9, 1}));  // 金 旺, 土 休
    // In the 申 month 土 is 休, so only 金 is still named among the two leading elements.
    ExpectSentences(shenMonth, {"◆测宅，卦中无木，床榻破而桌椅损。\r\n◆测宅，卦中金多，则妇女多。\r\n"}, {"卦中土多"});
}

TEST(TopicDwelling, TopLineMovingByItsRelation) {
    ExpectSentences(AnalyseDwelling(LaidOut({"311111", 1, 1})), {"◆卦中上爻看动静，父动小儿忧。\r\n"},
                    {"◆六爻俱静人宅安。", "◆卦中上爻看动静，兄动"});
}

TEST(TopicDwelling, SentencesThatAreAlwaysOrNeverWritten) {
    // 64 hexagrams × 10 moving sets × 3 months × 3 days gives 5760 charts for each assertion
    // below.
    ForManyCasts([](const std::string& lines, const ChartData& chart) {
        const std::string text = AnalyseDwelling(chart);
        // Every cast gets exactly one of the two world-response verdicts.
        EXPECT_EQ(Occurrences(text, "◆世应相生合吉利。\r\n") + Occurrences(text, "◆世应相克害不利。\r\n"), 1) << lines;
        // Both sentences share the 三爻临卯木财福 prefix, and the 螣蛇 form may never appear more often
        // than the plain one.
        EXPECT_LE(Occurrences(text, "◆三爻临卯木财福，会螣蛇"), Occurrences(text, "◆三爻临卯木财福，床帐新鲜。"))
            << lines;
        // The still-house sentence appears once exactly when movingCount is zero, and never
        // otherwise.
        EXPECT_EQ(Occurrences(text, "◆六爻俱静人宅安。\r\n"), chart.movingCount == 0 ? 1 : 0) << lines;
    });
}

TEST(TopicIllness, AbsentOfficialIsReadAtItsHiddenLine) {
    // 风天小畜: no 官鬼; its hidden 酉 lies under line 3 (辰 妻财).
    const std::string text = AnalyseIllness(LaidOut({"112111", 1, 1}));
    // The text must open with the heading directly followed by the hidden-spirit sentence, with no
    // shown-official sentence in between.
    EXPECT_EQ(text.find("疾病预测：（鬼爻为病患，测病当察此爻）\r\n\n◆可看伏神 3爻官鬼酉金"), 0u);
    ExpectSentences(
        text,
        {"\n◆鬼爻为金主大肠、肺、肚脐、大腿、气管、鼻子、皮肤、痔疮等方面的病。", "\n◆鬼在三爻腰背常轻软。",
         "\r\n◆鬼爻在内卦，有病必夜重，在家得病，内伤之症。",
         "\r\n◆鬼不现，看伏神，鬼伏财下，必是因食伤，或因财而起病，因房事而病。", "\r\n\r\n●定应期:\n  ○用神伏藏，"},
        {"\n◆ 3爻官鬼", "鬼伏兄下", "鬼父子下", "鬼伏父下", "\r\n◆鬼化鬼"});
}

TEST(TopicIllness, OfficialOnTheTopLineUnderGen) {
    // 艮为山: 官鬼 寅 on line 6, upper trigram 艮.
    ExpectSentences(AnalyseIllness(LaidOut({"122122", 1, 1})),
                    {"\n◆ 6爻官鬼寅木", "\n◆鬼在六爻头上患为殃。", "\r\n◆鬼在艮宫，主生毒疮。",
                     "\r\n◆鬼爻在外卦，夜轻而日重，出外染病。"},
                    {"\r\n◆鬼不现", "\r\n◆卦有两鬼", "\r\n◆鬼爻在内卦"});
}

// With two officials, the test expects neither the inner-trigram nor the outer-trigram sentence.
TEST(TopicIllness, TwoOfficials) {
    // 坎为水: 官鬼 辰 (line 2) and 戌 (line 5) clash each other.
    ExpectSentences(AnalyseIllness(LaidOut({"212212", 1, 1})),
                    {"\n◆鬼爻两现，不是身体多处有病，就是旧病复发。", "\r\n◆卦有两鬼，定是日轻夜重。",
                     "\r\n◆卦有两鬼，二鬼自冲，易感而易愈。"},
                    {"\r\n◆鬼爻在外卦", "\r\n◆鬼爻在内卦"});
    // 天山遁: two 午 lines do not clash.
    ExpectSentences(AnalyseIllness(LaidOut({"111122", 1, 1})), {"\r\n◆卦有两鬼，定是日轻夜重。"}, {"二鬼自冲"});
}

TEST(TopicIllness, StaticCastsAndTheSpiritSentence) {
    // Without moving lines nothing changes: neither the use god (化他爻) nor the world (化墓), nor
    // any other line.
    const std::vector<std::string_view> movingOnly = {
        "\r\n◆卦逢六冲变六冲",       "\r\n◆财临外卦发动",         "\r\n◆财临内卦发动", "\r\n◆财临内外卦又动",
        "\r\n◆子孙动而化回头克",     "\r\n◆用神动而化墓",         "\r\n◆用神化他爻",   "\r\n◆鬼爻持世，如是化墓",
        "\r\n◆用神衰弱，化回头之克", "\r\n◆鬼在离宫，又化回头克", "\r\n◆鬼化鬼",       "\r\n◆用神变鬼化回头克"};
    const char* spiritSentences[6] = {"\r\n◆玄武临鬼", "\r\n◆青龙临鬼", "\r\n◆朱雀临鬼",
                                      "\r\n◆勾陈临鬼", "\r\n◆螣蛇临鬼", "\r\n◆白虎临鬼"};
    ForManyCasts([&](const std::string& lines, const ChartData& chart) {
        const std::string text = AnalyseIllness(chart);
        int spirits = 0;
        // The prefixes differ only in the spirit's name, so each occurrence counts toward exactly
        // one spirit.
        for (const char* s : spiritSentences) spirits += Occurrences(text, s);
        // Exactly one spirit sentence per cast: the official's line carries one spirit, and the
        // text names only that one.
        EXPECT_EQ(spirits, 1) << lines;
        // An empty present list makes this check only that none of the movement sentences appears.
        if (chart.movingCount == 0) ExpectSentences(text, {}, movingOnly);
    });
}

}  // namespace
}  // namespace chenglan
