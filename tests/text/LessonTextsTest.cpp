// The numbered texts of the coin lessons, the plum judgments, the hour lessons and the lots:
// every id present, each in its layout, none a copy of another.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "text/Gbk.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

// The 64 hexagrams in palace order (palace x 8 + place - 1).
const char* const kHexagrams[64] = {
    "乾为天", "天风姤", "天山遁", "天地否", "风地观", "山地剥", "火地晋", "火天大有",
    "兑为泽", "泽水困", "泽地萃", "泽山咸", "水山蹇", "地山谦", "雷山小过", "雷泽归妹",
    "离为火", "火山旅", "火风鼎", "火水未济", "山水蒙", "风水涣", "天水讼", "天火同人",
    "震为雷", "雷地豫", "雷水解", "雷风恒", "地风升", "水风井", "泽风大过", "泽雷随",
    "巽为风", "风天小畜", "风火家人", "风雷益", "天雷无妄", "火雷噬嗑", "山雷颐", "山风蛊",
    "坎为水", "水泽节", "水雷屯", "水火既济", "泽火革", "雷火丰", "地火明夷", "地水师",
    "艮为山", "山火贲", "山天大畜", "山泽损", "火泽睽", "天泽履", "风泽中孚", "风山渐",
    "坤为地", "地雷复", "地泽临", "地天泰", "雷天大壮", "泽天夬", "水天需", "水地比"};

// True when the text holds only double-byte GBK characters, apart from CR LF line breaks.
bool ChineseOnly(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); i += GbkCharLength(text, i)) {
        const bool lineBreak = text[i] == '\r' || text[i] == '\n';
        if (GbkCharLength(text, i) != 2 && !lineBreak) return false;
    }
    return true;
}

// Position of `what` in `text`, counting only matches that start on a character boundary.
std::size_t FindGbk(std::string_view text, std::string_view what, std::size_t from = 0) {
    for (std::size_t i = 0; i < text.size(); i += GbkCharLength(text, i)) {
        if (i >= from && text.substr(i, what.size()) == what) return i;
    }
    return std::string_view::npos;
}

TEST(CoinLessons, SixtyFourVersesEachWithItsJudgment) {
    std::set<std::string> verses, judgments;
    for (int n = 0; n < 64; ++n) {
        const std::string_view text = TextTable::Get(1401 + n);
        SCOPED_TRACE(Utf8ForDisplay(kHexagrams[n]));
        ASSERT_FALSE(text.empty());
        EXPECT_TRUE(ChineseOnly(text));
        const std::size_t at = FindGbk(text, "断曰：");
        ASSERT_NE(at, std::string_view::npos);
        EXPECT_EQ(FindGbk(text, "断曰：", at + 1), std::string_view::npos);
        // A verse of some lines comes first, then the judgment.
        EXPECT_GE(at, 24u);
        EXPECT_GE(text.size() - at, 30u);
        EXPECT_TRUE(verses.insert(std::string(text.substr(0, at))).second);
        EXPECT_TRUE(judgments.insert(std::string(text.substr(at))).second);
    }
    EXPECT_TRUE(TextTable::Get(1400).empty());
    EXPECT_TRUE(TextTable::Get(1465).empty());
}

TEST(PlumJudgments, NameImageAndJudgmentInPalaceOrder) {
    std::set<std::string> images, bodies;
    for (int n = 0; n < 64; ++n) {
        const std::string_view text = TextTable::Get(1501 + n);
        const std::string name = kHexagrams[n];
        SCOPED_TRACE(Utf8ForDisplay(name));
        ASSERT_EQ(text.substr(0, name.size() + 2), name + "--");
        EXPECT_TRUE(ChineseOnly(text.substr(name.size() + 2)));
        const std::size_t judge = FindGbk(text, "判曰：");
        ASSERT_NE(judge, std::string_view::npos);
        EXPECT_GT(judge, name.size() + 2);
        EXPECT_GE(text.size() - judge, 40u);
        EXPECT_TRUE(images.insert(std::string(text.substr(name.size(), judge - name.size()))).second);
        EXPECT_TRUE(bodies.insert(std::string(text.substr(judge))).second);
    }
    EXPECT_TRUE(TextTable::Get(1500).empty());
    EXPECT_TRUE(TextTable::Get(1565).empty());
}

}  // namespace
}  // namespace chenglan
