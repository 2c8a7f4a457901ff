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
    "乾为天",   "天风姤", "天山遁", "天地否",   "风地观",   "山地剥",   "火地晋",   "火天大有", "兑为泽", "泽水困",
    "泽地萃",   "泽山咸", "水山蹇", "地山谦",   "雷山小过", "雷泽归妹", "离为火",   "火山旅",   "火风鼎", "火水未济",
    "山水蒙",   "风水涣", "天水讼", "天火同人", "震为雷",   "雷地豫",   "雷水解",   "雷风恒",   "地风升", "水风井",
    "泽风大过", "泽雷随", "巽为风", "风天小畜", "风火家人", "风雷益",   "天雷无妄", "火雷噬嗑", "山雷颐", "山风蛊",
    "坎为水",   "水泽节", "水雷屯", "水火既济", "泽火革",   "雷火丰",   "地火明夷", "地水师",   "艮为山", "山火贲",
    "山天大畜", "山泽损", "火泽睽", "天泽履",   "风泽中孚", "风山渐",   "坤为地",   "地雷复",   "地泽临", "地天泰",
    "雷天大壮", "泽天夬", "水天需", "水地比"};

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

TEST(HourLessons, FixedByteLayoutOfTheSixLessons) {
    // Heading 38 bytes ending in a colon, verse start 30 bytes from "断曰：" with the lesson's
    // name, then 24-byte pieces; every character double-byte so no piece splits one.
    const char* names[6] = {"大安", "留连", "速喜", "赤口", "小吉", "空亡"};
    std::set<std::string> headings, verses;
    for (int k = 0; k < 6; ++k) {
        const std::string_view text = TextTable::Get(6700 + k);
        SCOPED_TRACE(Utf8ForDisplay(names[k]));
        ASSERT_GE(text.size(), 68u + 24u);
        EXPECT_EQ((text.size() - 68) % 24, 0u);
        EXPECT_TRUE(ChineseOnly(text));
        EXPECT_EQ(FindGbk(text, "\r"), std::string_view::npos);
        EXPECT_EQ(text.substr(36, 2), "：");
        EXPECT_EQ(text.substr(38, 10), std::string("断曰：") + names[k]);
        EXPECT_TRUE(headings.insert(std::string(text.substr(0, 38))).second);
        EXPECT_TRUE(verses.insert(std::string(text.substr(38))).second);
    }
    const std::string_view daAn = TextTable::Get(6700);
    EXPECT_EQ(daAn.substr(0, 92),
              "身不动时，属木青龙，谋事主一、五、七：断曰：大安事事昌，求谋在神方，"
              "失物去不远，宅舍保安康，");
    EXPECT_EQ(daAn.size(), 140u);
    EXPECT_TRUE(TextTable::Get(6706).empty());
}

// "第○○一签" .. "第三八四签": three digits with ○ for zero.
std::string LotTitle(int n) {
    const char* digits[10] = {"○", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
    return std::string("第") + digits[n / 100] + digits[n / 10 % 10] + digits[n % 10] + "签";
}

TEST(Lots, TitleVerseAndExplanationOfEveryLot) {
    EXPECT_EQ(LotTitle(10), "第○一○签");
    EXPECT_EQ(LotTitle(384), "第三八四签");
    std::set<std::string> verses;
    for (int n = 1; n <= 384; ++n) {
        const std::string_view text = TextTable::Get(1000 + n);
        SCOPED_TRACE(n);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.substr(0, 10), LotTitle(n));
        EXPECT_EQ(text.substr(10, 6), "签诗：");
        EXPECT_TRUE(ChineseOnly(text));
        // The window cuts the lot at the first "解签": it must follow the verse.
        const std::size_t p = FindGbk(text, "解签");
        ASSERT_NE(p, std::string_view::npos);
        EXPECT_EQ(text.substr(p, 6), "解签：");
        EXPECT_GE(p, 16u + 20u);
        EXPECT_GE(text.size() - p, 6u + 8u);
        EXPECT_EQ(FindGbk(text, "解签", p + 1), std::string_view::npos);
        EXPECT_TRUE(verses.insert(std::string(text.substr(16, p - 16))).second);
    }
    EXPECT_TRUE(TextTable::Get(1000).empty());
    EXPECT_TRUE(TextTable::Get(1385).empty());
    EXPECT_EQ(TextTable::Get(1001),
              "第○○一签签诗：天门一挂榜，预定夺标人，马嘶芳草地，秋高听鹿鸣。"
              "解签：大吉，事业、财运、健康、婚姻均顺遂。");
}

}  // namespace
}  // namespace chenglan
