#include <gtest/gtest.h>

#include <random>

#include "text/Gbk.h"

namespace chenglan {
namespace {

TEST(Gbk, RoundTripsChineseAndAscii) {
    // "乾为天 ━○×" in UTF-8 and the GBK bytes the literal gives in core code.
    const std::string utf8 = Utf8Literal(u8"乾为天 ━○×\u3000");
    const std::string gbk = "乾为天 ━○×　";
    Converted to = GbkFromUtf8(utf8);
    ASSERT_TRUE(to.ok()) << to.error;
    EXPECT_EQ(to.text, gbk);
    EXPECT_EQ(to.text.substr(0, 2), "\xC7\xAC");  // 乾
    Converted back = Utf8FromGbk(gbk);
    ASSERT_TRUE(back.ok());
    EXPECT_EQ(back.text, utf8);
}

TEST(Gbk, RefusesWhatGbkCannotHoldAndNamesIt) {
    Converted c = GbkFromUtf8(Utf8Literal(u8"张三\U0001F600"));
    EXPECT_FALSE(c.ok());
    EXPECT_NE(c.error.find(Utf8Literal(u8"\U0001F600")), std::string::npos);
    EXPECT_NE(c.error.find("U+1F600"), std::string::npos);
    EXPECT_TRUE(c.text.empty());
    // Traditional characters are GBK's; a rarer form (𠮷, U+20BB7) is refused by its name.
    EXPECT_TRUE(GbkFromUtf8(Utf8Literal(u8"張三豐 乾為天 爲")).ok());
    EXPECT_NE(GbkFromUtf8(Utf8Literal(u8"吉\U00020BB7")).error.find("U+20BB7"), std::string::npos);
    EXPECT_FALSE(GbkFromUtf8("\xE5\xBC").ok());  // truncated UTF-8
    EXPECT_FALSE(GbkFromUtf8("\xFF").ok());      // malformed UTF-8
}

TEST(Gbk, DecodingRefusesStrayBytesButDisplayReplacesThem) {
    EXPECT_FALSE(Utf8FromGbk("\x81").ok());
    EXPECT_EQ(Utf8ForDisplay("a\x81"), "a\xEF\xBF\xBD");
}

TEST(Gbk, FindAsciiSkipsTrailBytes) {
    // 祊 is GBK 0xB5 0x74: its trail byte equals 't' and must not count as a marker.
    const std::string text =
        "\xB5\x74"
        "abc"
        "t"
        "x";
    EXPECT_EQ(GbkFindAscii(text, 't'), 5u);
    EXPECT_EQ(GbkFindAscii(text, 'x'), 6u);
    EXPECT_EQ(GbkFindAscii(text, 'q'), std::string::npos);
    EXPECT_EQ(GbkCharLength(text, 0), 2u);
    EXPECT_EQ(GbkCharLength(text, 2), 1u);
}

TEST(Gbk, FindMatchesOnlyWholeCharacters) {
    // "tx" occurs across the boundary of 祊 (0xB5 0x74) and 'x', and again as two letters.
    const std::string text =
        "\xB5\x74"
        "x"
        "tx";
    EXPECT_EQ(GbkFind(text, "tx"), 3u);
    EXPECT_EQ(GbkFind(text, "tx", 4), std::string::npos);
    // 】 is 0xA1 0xBF; in "　】" (0xA1 0xA1 0xA1 0xBF) the match at 1 is no character.
    EXPECT_EQ(GbkFind("\xA1\xA1\xA1\xBF", "\xA1\xA1"), 0u);
    EXPECT_EQ(GbkFind("\xA1\xA1\xA1\xBF", "\xA1\xA1", 1), std::string::npos);
}

TEST(Gbk, FindAgreesWithAWalkOverWholeCharacters) {
    // Texts of lead bytes, trail bytes that look like ASCII, ASCII and bytes that are characters
    // wherever they stand; needles cut from the same text. The answer is the first match on a
    // character boundary a walk from the start meets.
    const auto walked = [](std::string_view text, std::string_view needle, std::size_t from) {
        for (std::size_t pos = 0; pos < text.size(); pos += GbkCharLength(text, pos))
            if (pos >= from && text.compare(pos, needle.size(), needle) == 0) return pos;
        return std::string_view::npos;
    };
    const std::string alphabet = "\x81\xA1\xB5\xFE\x40\x5D\x74\x7E\x80\x7F\xFF\n t]";
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text(random() % 24, ' ');
        for (char& c : text) c = alphabet[random() % alphabet.size()];
        const std::size_t at = random() % (text.size() + 1);
        const std::string needle = text.substr(at, 1 + random() % 3);
        if (needle.empty()) continue;
        const std::size_t from = random() % (text.size() + 2);
        ASSERT_EQ(GbkFind(text, needle, from), walked(text, needle, from))
            << ::testing::PrintToString(text) << " " << ::testing::PrintToString(needle) << " from " << from;
    }
}

}  // namespace
}  // namespace chenglan
