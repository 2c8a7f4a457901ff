// The text viewer's page of a hexagram: line drawings from the name, line labels from the lines,
// the layout of judgment, commentaries and line texts, and the extra text of 乾 and 坤.
#include <gtest/gtest.h>

#include <string>

#include "engine/Hexagrams.h"
#include "reference/ClassicTextPage.h"
#include "text/Gbk.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

constexpr std::string_view kYang = "━━━　";
constexpr std::string_view kYin = "━　━　";

// The labels of the six line blocks, in the order they appear.
std::vector<std::string> LineLabels(const std::string& text) {
    std::vector<std::string> labels;
    for (std::size_t at = GbkFind(text, "★"); at != std::string::npos; at = GbkFind(text, "★", at + 2))
        labels.push_back(text.substr(at + 2, 4));
    return labels;
}

TEST(ClassicTextPage, EveryHexagramIsDrawnAsItsPalaceBuildsIt) {
    for (int n = 0; n < 64; ++n) {
        const ClassicTextPage page = ClassicPage(n / 8, n % 8);
        const std::string lines = HexagramLines(n);
        ASSERT_EQ(lines.size(), 6u);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(page.drawings[i], lines[i] == '1' ? kYang : kYin) << "hexagram " << n << " line " << i;
    }
}

struct PageCase {
    int palace, place;
    const char* name;
    const char* labels[7];  // the line blocks from the bottom, then the extra block's first word
};

TEST(ClassicTextPage, LineLabelsFollowTheLinesAndThePureHexagramsGetTheirExtraText) {
    const PageCase cases[] = {
        {0, 0, "乾为天", {"初九", "九二", "九三", "九四", "九五", "上九", "用九"}},
        {7, 0, "坤为地", {"初六", "六二", "六三", "六四", "六五", "上六", "用六"}},
        {0, 1, "天风姤", {"初六", "九二", "九三", "九四", "九五", "上九", nullptr}},
        {5, 0, "坎为水", {"初六", "九二", "六三", "六四", "九五", "上六", nullptr}},
    };
    for (const PageCase& c : cases) {
        const ClassicTextPage page = ClassicPage(c.palace, c.place);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(page.name, c.name);
        const std::vector<std::string> labels = LineLabels(page.text);
        const std::size_t blocks = c.labels[6] ? 7 : 6;
        ASSERT_EQ(labels.size(), blocks);
        for (std::size_t i = 0; i < blocks; ++i) EXPECT_EQ(labels[i], c.labels[i]);
    }
}

TEST(ClassicTextPage, TextsAreLaidOutAroundTheirMarkers) {
    // 天风姤: the judgment and its commentaries from text 107, the lines from 108 .. 113.
    const ClassicTextPage page = ClassicPage(0, 1);
    const JudgmentParts judgment = SplitJudgment(TextTable::Get(107));
    std::string expected = "\r\n※天风姤:" + std::string(judgment.judgment) + "\r\n  " + std::string(judgment.tuan) +
                           "\r\n  " + std::string(judgment.xiang) + "\r\n\r\n";
    const char* labels[] = {"初六", "九二", "九三", "九四", "九五", "上九"};
    for (int line = 0; line < 6; ++line) {
        const LineParts parts = SplitLine(TextTable::Get(108 + line));
        expected += "★" + std::string(labels[line]) + ":" + std::string(parts.text) + "\r\n  " +
                    std::string(parts.xiang) + "\r\n\r\n";
    }
    EXPECT_EQ(page.text, expected);
    EXPECT_EQ(GbkFindAscii(page.text, 't'), std::string::npos);
    EXPECT_EQ(GbkFindAscii(page.text, 'x'), std::string::npos);

    // 乾为天 ends with the use of nines, without a closing break.
    const LineParts nines = SplitLine(TextTable::Get(51));
    const std::string tail = "★" + std::string(nines.text) + "\r\n  " + std::string(nines.xiang);
    const std::string qian = ClassicPage(0, 0).text;
    ASSERT_GE(qian.size(), tail.size());
    EXPECT_EQ(qian.substr(qian.size() - tail.size()), tail);
}

TEST(ClassicTextPage, HexagramsAreFoundByFullOrShortName) {
    const struct {
        const char* name;
        int number;
    } cases[] = {{"乾为天", 0}, {"乾", 0},      {"天风姤", 1},  {"姤", 1},  {"火天大有", 7}, {"大有", 7},
                 {"坤", 56},    {"水地比", 63}, {"比", 63},     {"天", -1}, {"", -1},        {"乾为", -1},
                 {"天風姤", 1}, {"乾為天", 0},  {"澤山咸", 11}, {"咸", 11}, {"蠱", 39},      {"大過", 30}};
    for (const auto& c : cases) EXPECT_EQ(HexagramNumberOfName(c.name), c.number) << c.number;
}

TEST(ClassicTextPage, OutOfRangeIndicesGiveAnEmptyPage) {
    for (auto [palace, place] : {std::pair{-1, 0}, {8, 0}, {0, -1}, {0, 8}}) {
        const ClassicTextPage page = ClassicPage(palace, place);
        EXPECT_TRUE(page.name.empty());
        EXPECT_TRUE(page.text.empty());
    }
}

}  // namespace
}  // namespace chenglan

namespace chenglan {
namespace {

// The names of a chart row lead to their hexagrams, wherever in the name the click falls.
TEST(HexagramNamedAt, FindsTheNameUnderAPlaceOfAChartRow) {
    const std::string row = "主变卦    天风姤(乾宫-一世)  之  乾為天(乾宫)";
    const int gou = HexagramNumberOfName("天风姤"), qian = HexagramNumberOfName("乾为天");
    const struct {
        std::string_view at;  // the text whose first byte is clicked
        int hexagram;
    } cases[] = {{"天风姤", gou}, {"姤(", gou}, {"乾為天", qian}, {"天(乾宫)", qian},
                 {"主变卦", -1},  {"之", -1},   {"(乾宫-", -1}};
    for (const auto& c : cases) EXPECT_EQ(HexagramNamedAt(row, row.find(c.at)), c.hexagram) << c.at;
    EXPECT_EQ(HexagramNamedAt(row, row.size()), -1);
}

TEST(HexagramOfFindText, TakesAReceivedNumberAFullOrAShortName) {
    const int gou = HexagramNumberOfName("天风姤");
    for (std::string_view text : {"44", " 44 ", "天风姤", "天風姤", "姤"})
        EXPECT_EQ(HexagramOfFindText(text), gou) << text;
    EXPECT_EQ(HexagramOfFindText("1"), HexagramNumberOfName("乾为天"));
    for (std::string_view text : {"0", "65", "", "天天", "4a"}) EXPECT_EQ(HexagramOfFindText(text), -1) << text;
}

}  // namespace
}  // namespace chenglan
