#include <gtest/gtest.h>

#include <set>
#include <string>

#include "casting/NumberCast.h"
#include "engine/Hexagrams.h"

namespace chenglan {
namespace {

const std::string kTable = std::string(CHENGLAN_SOURCE_DIR) + "/dat/hzlen.dat";

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(NumberCast, DigitSumRule) {
    struct Case {
        const char* digits;
        int upper, lower, total;
        const char* mainLines;
        const char* changedLines;
    };
    const Case cases[] = {
        {"12", 1, 2, 3, "111411", "111111"},        // 乾 over 兑, third line moves
        {"123", 1, 5, 6, "311112", "211112"},       // 乾 over 巽, top line moves
        {"80", 8, 0, 8, "222242", "222212"},        // 0 counts as 8: 坤 over 坤, second line
        {"123456", 6, 15, 21, "212322", "212222"},  // 坎 over 艮, third line moves
    };
    for (const Case& c : cases) {
        NumberCast r = CastOfDigits(c.digits);
        EXPECT_EQ(r.upperCount, c.upper) << c.digits;
        EXPECT_EQ(r.lowerCount, c.lower) << c.digits;
        EXPECT_EQ(r.totalCount, c.total) << c.digits;
        EXPECT_EQ(r.cast.mainLines, c.mainLines) << c.digits;
        EXPECT_EQ(r.cast.changedLines, c.changedLines) << c.digits;
        EXPECT_EQ(r.methodText, c.digits);
    }
}

TEST(NumberCast, TypedNumberIsChecked) {
    EXPECT_EQ(CastNumberText("1").refusal.message, "数字个数为 2至 40个！");
    EXPECT_EQ(CastNumberText("1").refusal.caption, "个数不对");
    EXPECT_EQ(CastNumberText(std::string(41, '9')).refusal.message, "数字个数为 2至 40个！");
    Checked<NumberCast> forty = CastNumberText(std::string(40, '9'));
    ASSERT_TRUE(forty.ok());
    EXPECT_EQ(forty.value.upperCount, 180);
    EXPECT_EQ(forty.value.totalCount, 360);
    EXPECT_EQ(CastNumberText("12a").refusal.message, "应该输入数字！");
    EXPECT_EQ(CastNumberText("12a").refusal.caption, "数字");
    EXPECT_EQ(CastNumberText("-12").refusal.message, "应该输入数字！");
    EXPECT_EQ(CastNumberText("一二").refusal.message, "应该输入数字！");  // 4 bytes, not digits
    EXPECT_TRUE(CastNumberText("00").ok());
}

TEST(NumberCast, CharactersSplitIntoUpperAndLowerSums) {
    // 张 11, 三 3, 丰 (豐) 18: the first of three characters is the upper sum.
    Checked<NumberCast> r = CastCharacterText("张三丰", kTable);
    ASSERT_TRUE(r.ok()) << r.refusal.message;
    EXPECT_EQ(r.value.upperCount, 11);
    EXPECT_EQ(r.value.lowerCount, 3 + 18);
    EXPECT_EQ(r.value.totalCount, 32);
    EXPECT_EQ(r.value.cast.mainLines, CastWithMovingLine(TrigramOfCount(11), TrigramOfCount(21), 2).mainLines);
    EXPECT_EQ(r.value.methodText, "张三丰");

    Checked<NumberCast> four = CastCharacterText("办宝边当", kTable);  // 16 + 20 | 18 + 13
    ASSERT_TRUE(four.ok());
    EXPECT_EQ(four.value.upperCount, 36);
    EXPECT_EQ(four.value.lowerCount, 31);
}

TEST(NumberCast, CharacterTextIsChecked) {
    struct Case {
        std::string text;
        const char* message;
        const char* caption;
    };
    const Case cases[] = {
        {"张三a", "必须输入汉字", "错误"},
        {"a张三", "必须输入汉字", "错误"},
        {"张\xB0", "必须输入汉字", "错误"},  // a lead byte without its trail byte
        {"张", "汉字个数为2-20个", "错误"},
        {Repeat("爻", 21), "汉字个数为2-20个", "错误"},
        {"张、", "找不到“、”这个汉字的笔划数", "找不到"},  // a symbol has no stroke count
        {"丂三", "找不到“丂”这个汉字的笔划数", "找不到"},  // outside GB2312, no simplified form
    };
    for (const Case& c : cases) {
        Checked<NumberCast> r = CastCharacterText(c.text, kTable);
        EXPECT_EQ(r.refusal.message, c.message) << c.text.size();
        EXPECT_EQ(r.refusal.caption, c.caption);
    }
    // A traditional character counts as its simplified form, whose record holds its strokes.
    const Checked<NumberCast> traditional = CastCharacterText("張三豐", kTable);
    const Checked<NumberCast> simplified = CastCharacterText("张三丰", kTable);
    ASSERT_TRUE(traditional.ok());
    EXPECT_EQ(traditional.value.upperCount, simplified.value.upperCount);
    EXPECT_EQ(traditional.value.lowerCount, simplified.value.lowerCount);
    EXPECT_EQ(traditional.value.cast.mainLines, simplified.value.cast.mainLines);
    EXPECT_EQ(traditional.value.methodText, "張三豐");  // the text as typed
    Checked<NumberCast> r = CastCharacterText(Repeat("爻", 20), kTable);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value.upperCount, 40);
    // A missing table refuses with the first character.
    EXPECT_EQ(CastCharacterText("张三", kTable + ".missing").refusal.message, "找不到“张”这个汉字的笔划数");
}

TEST(NumberCast, RandomCastUsesThreeToEightDigits) {
    EXPECT_EQ(CastOfRandom(0).methodText, "100");
    EXPECT_EQ(CastOfRandom(9999999).methodText, "10000099");
    EXPECT_EQ(CastOfRandom(2147483647u).methodText, std::to_string(2147483647u % 10000000u + 100u));
    // The same seed repeats the cast; the source stays in 31 bits and reaches both halves.
    RandomSource a(42), b(42);
    std::set<std::string> casts;
    bool high = false, low = false;
    for (int i = 0; i < 200; ++i) {
        std::uint32_t r = a.Next31();
        EXPECT_EQ(r, b.Next31());
        EXPECT_LT(r, 1u << 31);
        (r >= (1u << 30) ? high : low) = true;
        casts.insert(CastOfRandom(r).cast.mainLines);
    }
    EXPECT_TRUE(high && low);
    EXPECT_GT(casts.size(), 50u);
}

}  // namespace
}  // namespace chenglan
